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

// A store error that the same work may not meet on a second try: on a shared
// server another till's transaction won a conflict (serialization failure,
// deadlock), or the connection was lost. Nothing of the failed transaction
// is stored; Islem::tekrarla runs it again.
class GeciciVeriHatasi : public VeriHatasi
{
public:
    using VeriHatasi::VeriHatasi;
};

// A lock another session of the shared server holds was not had within the
// till's bound (a till hung mid-sale, a tool holding a table). The statement
// and its transaction are undone; the same work waits as long again until
// that session lets go, so no record of a batch is tried after it.
class KilitBeklemesiHatasi : public VeriHatasi
{
public:
    using VeriHatasi::VeriHatasi;
};

// The store's file is damaged, or is no store at all: the engine found a
// page it cannot read as its own. Nothing more may be written into such a
// file, which only a backup brings back; the start stops on it.
class BozukDepoHatasi : public VeriHatasi
{
public:
    using VeriHatasi::VeriHatasi;
};
