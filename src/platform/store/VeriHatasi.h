#pragma once

#include "platform/VeldHata.h"

// An error of the store: a failed statement, a value that does not convert,
// an operation on a closed view. It ends the command that ran into it, and
// the window shows its text (metin()) in the standard error box like any
// other VeldHata.
class VeriHatasi : public VeldHata
{
public:
    using VeldHata::VeldHata;
};
