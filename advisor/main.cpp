/*
 * Passes the arguments after the program name to CommandLine::run, whose result becomes the exit
 * status.
 */
#include "commandline.h"

#include <iostream>

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return kwintessa::advisor::CommandLine::run(args, std::cout, std::cerr);
}
