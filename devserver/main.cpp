/*
 * Runs the development server from the command line until SIGINT or SIGTERM arrives. The order
 * matters: the signals are blocked and the accounts' file is tried before the server is built, and
 * the main thread then only waits. Exceptions that reach `main` are printed to stderr and give a
 * failing exit code.
 */
#include "devserver/Server.h"
#include "engine/io/Database.h"
#include "engine/platform/Profile.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fmt/format.h>

int main(int argc, char** argv)
try
{
    constexpr int kDefaultPort = 8470;
    DevServer::ServerOptions options{.Port = kDefaultPort};
    std::string account = "new";

    CLI::App program("Lanternfall's development server: version server, game server and CDN, on loopback only.");
    program.add_option("--port", options.Port, "The port to listen on")->check(CLI::Range(0, UINT16_MAX));
    program.add_option("--database", options.Database, "The accounts' file (default: the profile's)");
    program.add_option("--cdn", options.CdnFolder, "The packed CDN folder (default: this build's)");
    program.add_option("--account", account, "How accounts start out: new or veteran");
    program.add_flag("--developer", options.DeveloperRoutes,
                     "Also serve the developers' routes, such as any player's team for the test battle");
    // The macro returns from `main` itself for `--help` or a bad argument.
    CLI11_PARSE(program, argc, argv);

    options.Accounts = DevServer::ParsePreset(account);
    if (options.Database.empty())
        options.Database = Profile::ServerDatabase();

    // Blocked before the server's thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try
    {
        // Starting a write transaction shows an unusable file before anything is served. Both
        // objects are gone at the end of the block, before the server is built.
        Database probe(options.Database);
        const Database::Transaction write(probe);
    }
    catch (const Database::Damaged&)
    {
        // The server sets it aside.
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "The accounts cannot be kept in {}: {}\n", options.Database.string(), error.what());
        return EXIT_FAILURE;
    }

    const DevServer::Server server(options);
    fmt::print("Serving at {}; Ctrl+C stops.\n", server.Url());
    // Output to a pipe is buffered in full, and the address would otherwise stay unseen while
    // `sigwait` blocks.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
}
