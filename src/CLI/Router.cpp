/*
 * Maps the command word to a handler by searching a small table built in the constructor. Handlers
 * either call the manager or print the usage text, and those that need no arguments ignore them.
 */
#include "CLI/Router.h"

#include "CLI/Help.h"
#include "CLI/Printer.h"
#include "Manager/TarnvelManager.h"

#include <string>

namespace CLI {

// Members are initialised in the order of their declaration, so manager_ must stay declared before
// routes_, which is built from it.
Router::Router(Manager::TarnvelManager& manager)
    : manager_(manager), routes_(buildRoutes(manager_)) {}

std::vector<Router::Route> Router::buildRoutes(Manager::TarnvelManager& manager) {
    // The lambdas copy this pointer, so they depend on the manager object and not on a local of
    // this function.
    auto m = &manager;
    return {
        {"translate", [m](const Args& args) { m->handleTranslate(args); }},
        {"detect", [m](const Args& args) { m->handleDetect(args); }},
        {"runtimes", [m](const Args&) { m->handleRuntimes(); }},
        {"--version", [m](const Args&) { m->handleVersion(); }},
        {"--help", [](const Args&) { Help::print(); }},
        {"help", [](const Args&) { Help::print(); }},
    };
}

void Router::dispatch(const Args& args) const {
    for (const Route& route : routes_) {
        if (route.word == args.command) {
            route.handler(args);
            return;
        }
    }
    Printer::error("Unknown command: " + args.command);
    Help::print();
}

}  // namespace CLI
