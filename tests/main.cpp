/*
 * Hands the arguments to TestProgram::main and returns its exit code.
 */
#include "support/TestProgram.h"

int main(int argc, char *argv[])
{
    return TestProgram::main(argc, argv);
}
