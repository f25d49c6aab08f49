// The program entry: one command line, one command, then the exit status.

#include "Manager/TarnvelManager.h"
#include "Platform/Environment.h"
#include "Platform/SignalPolicy.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    Platform::SignalPolicy::apply();
    // Every outcome the commands foresee is a console line and status 0;
    // anything else (exhausted memory, a failing platform) ends up here.
    try {
        std::vector<std::string> words = Platform::Environment::arguments(argc, argv);
        Manager::TarnvelManager manager;
        manager.run(words);
    } catch (const std::exception& failure) {
        std::cerr << "tarnvel: error: " << failure.what() << '\n';
        return 1;
    } catch (...) {
        std::cerr << "tarnvel: error: unknown failure\n";
        return 1;
    }
    return 0;
}
