#include "net/WireFormat.h"
#include "net/messages/UserMessages.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

// The body of any answer of the game server, read as the pipeline reads it.
FUZZ_TARGET(AnswerEnvelope)
{
    NetworkRequestBase::State request;
    request.AnswerType = &TypeOf<NetworkMessages::SimpleResponse>();
    try
    {
        WireFormat::ReadAnswer(input, request);
    }
    catch (const std::exception&)
    {
        if (request.IsSucceeded || request.Result)
            std::abort();
    }
}
