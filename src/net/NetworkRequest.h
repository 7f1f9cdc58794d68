#pragma once

#include "engine/io/Http.h"
#include "engine/reflect/JsonValue.h"
#include "net/ErrorResponse.h"

// The part of `NetworkRequest` that does not depend on the answer's type.
class NetworkRequestBase
{
public:
    // Written by the pipeline alone.
    struct State
    {
        // Null for an answer without members.
        const Type* AnswerType = nullptr;
        std::shared_ptr<void> Result;
        // The answer read straight into `Result` keeps its text, which becomes `JsonObject` once a caller asks for it.
        std::string AnswerText;
        JsonValue JsonObject;
        NetworkMessages::ErrorResponse GameError;
        HttpRequest WebRequest;
        int ErrorCode = 0;
        bool IsDone = false;
        bool IsSucceeded = false;
        bool HasGameError = false;
        bool HasNetworkError = false;
    };

    // Never true for a request that a restart of the game has ended.
    bool IsDone() const { return mState->IsDone; }
    bool IsSucceeded() const { return mState->IsSucceeded; }
    bool HasGameError() const { return mState->HasGameError; }
    // The transfer or its decoding failed while error handling was off.
    bool HasNetworkError() const { return mState->HasNetworkError; }
    const NetworkMessages::ErrorResponse& GameError() const { return mState->GameError; }
    // The text id of the game error that the pipeline has shown, or 0.
    int ErrorCode() const { return mState->ErrorCode; }
    // The latest attempt.
    const HttpRequest& WebRequest() const { return mState->WebRequest; }
    // The whole answer; null when there is none, or it is a game error.
    const JsonValue& JsonObject() const;

    // Overwrites the members of the target that the answer carries; without an answer nothing changes.
    template <class Target>
    void Populate(Target& target) const
    {
        Populate(TypeOf<Target>(), &target);
    }

protected:
    friend class NetworkManager;

    std::shared_ptr<State> mState = std::make_shared<State>();

private:
    void Populate(const Type& type, void* target) const;
};

// The handle of one request to the game server: `co_await` it, then test `IsSucceeded`. Copies share the request,
// which runs to its end even when all are dropped.
template <class T>
class NetworkRequest : public NetworkRequestBase
{
public:
    // An empty record unless the request has succeeded.
    T& Result() const { return *SharedResult(); }

    // For keeping the answer beyond the handle.
    Shared<T> SharedResult() const
    {
        if (!mState->Result)
            mState->Result = std::make_shared<T>();
        return std::static_pointer_cast<T>(mState->Result);
    }
};
