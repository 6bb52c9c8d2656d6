#pragma once

#include "sales/OdemeTuru.h"

#include <QMetaType>

// The payment kind as a column of a test's data table, declared once: the
// tests that use it are compiled together.
Q_DECLARE_METATYPE(OdemeTuru)
