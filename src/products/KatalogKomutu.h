#pragma once

#include <functional>

class QWidget;

// Runs one command of a catalogue window: an error of the store or of the
// program ends the command and its text is shown, so that no exception
// leaves the handler that started it. True when the command ran to its end.
bool katalogKomutu(QWidget *pencere, const std::function<void()> &is);
