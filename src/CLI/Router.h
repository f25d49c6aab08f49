#pragma once
// The command table: command words to the handlers that run them.

#include "CLI/Args.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Manager {
class TarnvelManager;
}

namespace CLI {

class Router {
  public:
    // Builds the table once; the handlers call into `manager`, which must
    // outlive the router.
    explicit Router(Manager::TarnvelManager& manager);
    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;

    // Runs the handler registered for `args.command`, matched exactly
    // (case-sensitive, untrimmed); an unknown word prints the error
    // "Unknown command: " + the word, then the usage text.
    void dispatch(const Args& args) const;

  private:
    struct Route {
        std::string_view word;
        std::function<void(const Args&)> handler;
    };
    static std::vector<Route> buildRoutes(Manager::TarnvelManager& manager);

    Manager::TarnvelManager& manager_;
    const std::vector<Route> routes_;
};

}  // namespace CLI
