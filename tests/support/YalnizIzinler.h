#pragma once

// Root reads and writes any file whatever its mode, and the tests run as
// root on CI; a till runs as the shop's own user, to whom a file of mode 0444
// is read-only. While an object of this class lives, the calling thread (a
// thread of its own in the kernel's eyes) loses root's override of file
// modes and is held to them as that user is; the rights come back with the
// object's end. Nothing changes for a process that is not root.
class YalnizIzinler
{
public:
    YalnizIzinler();
    ~YalnizIzinler();
    YalnizIzinler(const YalnizIzinler &) = delete;
    YalnizIzinler &operator=(const YalnizIzinler &) = delete;

    // False when the rights could not be given up (then the test cannot show
    // what a read-only file does).
    bool tamam() const { return m_tamam; }

    // For a child process that stays so: the rights are given up for good
    // (the permitted set too, which the system's access() consults).
    static bool kaliciOlarakBirak();

private:
    bool m_tamam = false;
    bool m_birakildi = false;
};
