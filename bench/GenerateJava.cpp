// generate-java LINES FILE: writes about LINES lines of generated Java.
#include "JavaGenerator.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: generate-java LINES FILE\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << Bench::generateJava(std::strtoull(argv[1], nullptr, 10));
    return out ? 0 : 1;
}
