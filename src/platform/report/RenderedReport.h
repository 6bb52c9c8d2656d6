#pragma once

#include "platform/report/ReportTemplate.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

// A filled template, page by page: every object at its place on the paper
// (millimetres from the paper's top-left corner) with its final text. The
// painter draws exactly this, and tests read it.
struct RenderedItem
{
    ReportObject::Kind kind = ReportObject::Kind::Text;
    QString name;
    QRectF rect; // mm on the paper
    QString text; // text, or a barcode's data
    QStringList lines; // the text broken into the lines that are drawn
    ReportFont font; // family as drawn
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    int rotation = 0;
    double penMm = 0.2;
    QColor penColor = Qt::black;
    QColor fill;
    QImage picture;
    BarcodeType barcodeType = BarcodeType::Code128; // as printed
    bool showText = true;
};

struct RenderedPage
{
    QSizeF size; // mm
    QList<RenderedItem> items;

    // The first item of that object name, or null.
    const RenderedItem *item(const QString &name) const
    {
        for (const RenderedItem &i : items)
            if (i.name == name)
                return &i;
        return nullptr;
    }
    QList<const RenderedItem *> itemsNamed(const QString &name) const
    {
        QList<const RenderedItem *> out;
        for (const RenderedItem &i : items)
            if (i.name == name)
                out.append(&i);
        return out;
    }
};

struct RenderedReport
{
    QList<RenderedPage> pages;
    QStringList warnings; // unknown datasets and the like
};
