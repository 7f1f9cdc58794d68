// The tree reader, the stream reader and the writer each have a file of their own: JsonTreeReader.cpp,
// JsonStreamReader.cpp and JsonWriter.cpp.

#include "engine/reflect/Json.h"

JsonSettings& Json::DefaultSettings()
{
    static JsonSettings sSettings;
    return sSettings;
}
