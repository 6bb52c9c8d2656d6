#pragma once

#include <QString>

// A disk that fails under the engine, in one folder: while the object
// lives, the engine's opens, or its writes, of files in `klasor` fail as a
// failing disk makes them fail (a stick pulled out, one gone read-only, a
// network folder that takes part of a write and says nothing). It goes
// through SQLite's own table of system calls, as the store's guard does
// (src/bekci), so the files are real ones and nothing else in the process
// is touched. One at a time.
class MotorArizasi
{
public:
    enum class Cagri { Acma, Yazma };

    // `sistemHatasi` is the errno the failing call leaves. For a write, 0
    // makes it a short write without any errno: it takes half of what it is
    // given, and nothing of a small write; -1 the same, but the small write
    // fails (-1) without an errno. Any other fails the engine's removals of
    // those files too, as a stick pulled out does. `ek`: only files whose name ends
    // so ("-journal"); empty for every file of the folder.
    MotorArizasi(const QString &klasor, Cagri cagri, int sistemHatasi, const QString &ek = {});
    ~MotorArizasi();
    MotorArizasi(const MotorArizasi &) = delete;
    MotorArizasi &operator=(const MotorArizasi &) = delete;

    // How many calls failed so far.
    static int kacKez();
};
