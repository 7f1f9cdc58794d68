#pragma once

#include "engine/reflect/JsonParts.h"

#include <span>

// Reads a tree that is already parsed into the values that it describes, and reports what does not fit its type: the
// way of `Json::ReadValue`, and of the stream reader for the values that need a tree.
class JsonTreeReader
{
public:
    JsonTreeReader(const JsonValue& document, const JsonSettings& settings) : mDocument(document), mSettings(settings)
    {
    }

    void Read(const json::value& node, const Type& type, void* value, const JsonConverter* converter = nullptr) const;

private:
    [[noreturn]] void Fail(const json::value& node, std::string_view expected) const;
    void ReadOptional(const json::value& node, const OptionalType& type, void* value,
                      const JsonConverter* converter) const;
    bool ReadBool(const json::value& node) const;
    void ReadInteger(const json::value& node, const IntegerType& type, void* value) const;
    void ReadEnum(const json::value& node, const EnumType& type, void* value) const;
    double ReadDouble(const json::value& node) const;
    std::string ReadText(const json::value& node) const;
    void ReadLeaf(const json::value& node, const Type& type, void* value) const;
    void ReadList(const json::value& node, const ListType& type, void* list) const;
    void ReadMap(const json::value& node, const MapType& type, void* map) const;
    // The value of each member, or null, in the order of the members.
    static void FindMembers(const json::object& object, const MemberList& listed, std::span<const json::value*> found);
    void ReadRecord(const json::value& node, const MemberList& listed, void* record) const;

    const JsonValue& mDocument;
    const JsonSettings& mSettings;
};
