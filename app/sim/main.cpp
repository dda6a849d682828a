#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "app/sim/SimMain.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return bingo::SimMain(argc, argv, std::cout, std::cerr, isatty(fileno(stderr)) != 0);
}
