#pragma once

#include "engine/platform/BuildPaths.h"

#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// The Socket.IO 2 server of peer.js, one from the package registry, for as long as this lives. It acknowledges each
// "data" event with {"got": its argument}.
class Peer
{
public:
    Peer()
    {
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        setenv("NODE_PATH", (BuildPaths::Source() / "build/peer/node_modules").c_str(), true);
        const std::string script = BuildPaths::Source() / "tests/social/peer.js";
        if ((mProcess = fork()) == 0)
        {
            dup2(ends[1], STDIN_FILENO);
            dup2(ends[1], STDOUT_FILENO);
            execlp("node", "node", script.c_str(), nullptr);
            _exit(EXIT_FAILURE);
        }
        close(ends[1]);
        mPipe = ends[0];
        for (char digit; read(mPipe, &digit, 1) == 1 && digit != '\n';)
            Port += digit;
    }
    ~Peer()
    {
        close(mPipe);
        waitpid(mProcess, nullptr, 0);
    }

    std::string Port;

private:
    pid_t mProcess;
    int mPipe;
};
