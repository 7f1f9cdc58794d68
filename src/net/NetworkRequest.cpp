/*
 * Reads an answer on demand, from its text or from the parsed tree.
 */
#include "net/NetworkRequest.h"

#include "engine/reflect/Json.h"

const JsonValue& NetworkRequestBase::JsonObject() const
{
    // Taking the text out empties it, so parsing happens once and `Populate` uses the tree from
    // then on.
    if (!mState->AnswerText.empty())
        mState->JsonObject = JsonValue::Parse(std::exchange(mState->AnswerText, {}));
    return mState->JsonObject;
}

void NetworkRequestBase::Populate(const Type& type, void* target) const
{
    if (!mState->AnswerText.empty())
        Json::ReadText(mState->AnswerText, type, target, JsonSettings{});
    else if (!mState->JsonObject.IsNull())
        Json::ReadValue(mState->JsonObject, type, target, JsonSettings{});
}
