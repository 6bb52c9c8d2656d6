// The main of every benchmark program that needs no more around its runs
// than Qt's core application object (settings, paths, the SQL drivers).
// A program with its own main (a GUI application, extra modes) is built
// without this one.

#include <QCoreApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
