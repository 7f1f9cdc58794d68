#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Serves files over HTTP on a free loopback port, and can break off half-way through one.
class LoopbackFiles
{
public:
    LoopbackFiles();
    ~LoopbackFiles();

    std::string Url() const;
    void Serve(const std::string& path, std::string body);
    // Until it is served anew.
    void CutShort(const std::string& path);
    // The paths asked for since the last call.
    std::vector<std::string> TakeRequests();

private:
    void Answer(int connection);

    int mListener;
    int mPort = 0;
    std::mutex mMutex;
    std::map<std::string, std::string> mResponses;
    std::vector<std::string> mRequests;
    std::thread mThread;
};
