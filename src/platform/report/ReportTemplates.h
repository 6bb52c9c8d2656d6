#pragma once

#include "platform/report/ReportTemplate.h"

#include <QString>

// Built-in templates (compiled-in resources) and the shop's own template
// files, which are taken only by bare file name from the working directory.
namespace ReportTemplates {

// A template compiled into the program, such as ":/reports/fis.xml".
ReportTemplate builtIn(const QString &resource);

struct Choice
{
    ReportTemplate report;
    // Empty when the file (or the built-in template) was used as asked;
    // otherwise the message that tells the user the built-in one is used.
    QString problem;
};

// The shop's template file when fileName names one that reads; the built-in
// template when fileName is empty, or, with a problem text, when the file is
// missing, unreadable, not a template of ours, or not a bare file name.
Choice shopTemplate(const QString &fileName, const QString &builtInResource);

// True for a file name of the working directory itself: no folder, not "." or "..".
bool isBareFileName(const QString &name);

} // namespace ReportTemplates
