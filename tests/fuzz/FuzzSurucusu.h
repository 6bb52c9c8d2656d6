#pragma once

#include <QByteArrayList>
#include <QString>

#include <cstddef>
#include <cstdint>

// The entry every fuzz target defines, in libFuzzer's form, so a target runs
// unchanged under libFuzzer (clang) or under our own driver (gcc).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// The target's starting inputs; their pieces are also spliced into others.
QByteArrayList fuzzTohumlari();

// A file's bytes, for a seed: the run stops, saying so, when it is missing.
QByteArray fuzzDosyasi(const QString &yol);
