/*
 * Passes the arguments and standard streams to GameMain, returning its result.
 */
#include <iostream>

#include "app/game/GameMain.h"

int main(int argc, char** argv) {
    return bingo::GameMain(argc, argv, std::cout, std::cerr);
}
