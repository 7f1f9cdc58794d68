#include "engine/reflect/Binary.h"

#include <cstring>
#include <zlib.h>

using Kind = Type::Kind;

namespace
{
using Length = uint32_t;
using Fingerprint = uint32_t;

// The size of a number; throws for what is neither that nor a container.
size_t NumberSize(const Type& type)
{
    switch (type.Category)
    {
    case Kind::Integer:
    case Kind::Enum: return type.As<IntegerType>().Bytes;
    case Kind::Bool: return sizeof(bool);
    case Kind::Float: return sizeof(float);
    case Kind::Double: return sizeof(double);
    default: throw std::logic_error(type.Name() + " has no binary form");
    }
}

std::string Layout(const Type& type)
{
    switch (type.Category)
    {
    case Kind::Text: return "text";
    case Kind::Optional: return Layout(type.As<OptionalType>().Inner()) + "?";
    case Kind::List: return Layout(type.As<ListType>().Element()) + "[]";
    case Kind::Record: {
        std::string layout;
        for (const SheetColumn& column : type.As<RecordType>().Listed().Columns)
            layout += fmt::format("{}:{};", column.Name, Layout(column.GetType()));
        return "{" + layout + "}";
    }
    default: return fmt::format("{}/{}", static_cast<int>(type.Category), NumberSize(type));
    }
}

Fingerprint FingerprintOf(const Type& type)
{
    const std::string layout = Layout(type);
    return static_cast<Fingerprint>(crc32_z(0, reinterpret_cast<const Bytef*>(layout.data()), layout.size()));
}

class Writer
{
public:
    template <class Number>
    void Put(Number number)
    {
        Bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    }

    void Write(const Type& type, const void* value)
    {
        switch (type.Category)
        {
        case Kind::Text: {
            const auto& text = *static_cast<const std::string*>(value);
            Put(static_cast<Length>(text.size()));
            Bytes += text;
            break;
        }
        case Kind::Optional: {
            const void* inner = type.As<OptionalType>().Get(value);
            Put(inner != nullptr);
            if (inner)
                Write(type.As<OptionalType>().Inner(), inner);
            break;
        }
        case Kind::List: {
            const auto& list = type.As<ListType>();
            Put(static_cast<Length>(list.Size(value)));
            for (size_t index = 0; index < list.Size(value); ++index)
                Write(list.Element(), list.At(value, index));
            break;
        }
        case Kind::Record:
            for (const SheetColumn& column : type.As<RecordType>().Listed().Columns)
                Write(column.GetType(), column.In(value));
            break;
        default: Bytes.append(static_cast<const char*>(value), NumberSize(type));
        }
    }

    std::string Bytes;
};

class Reader
{
public:
    explicit Reader(std::string_view bytes) : mRest(bytes) {}

    bool AtEnd() const { return mRest.empty(); }

    template <class Number>
    Number Get()
    {
        Number number;
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }

    void Read(const Type& type, void* value)
    {
        switch (type.Category)
        {
        case Kind::Bool: *static_cast<bool*>(value) = Get<uint8_t>() != 0; break;
        case Kind::Text: *static_cast<std::string*>(value) = Take(Get<Length>()); break;
        case Kind::Optional:
            if (Get<uint8_t>() != 0)
                Read(type.As<OptionalType>().Inner(), type.As<OptionalType>().Emplace(value));
            break;
        case Kind::List: ReadList(type.As<ListType>(), value); break;
        case Kind::Record:
            for (const SheetColumn& column : type.As<RecordType>().Listed().Columns)
                Read(column.GetType(), column.In(value));
            break;
        default: {
            const std::string_view number = Take(NumberSize(type));
            std::memcpy(value, number.data(), number.size());
        }
        }
    }

private:
    void ReadList(const ListType& type, void* list)
    {
        const Length count = Get<Length>();
        Require(count); // Each element takes a byte at least, so a corrupt count cannot exhaust the memory.
        type.Resize(list, count);
        const Type& element = type.Element();
        for (size_t index = 0; index < count; ++index)
            Read(element, type.At(list, index));
    }

    void Require(size_t size) const
    {
        if (size > mRest.size())
            throw std::runtime_error("the data is cut short");
    }

    std::string_view Take(size_t size)
    {
        Require(size);
        const std::string_view taken = mRest.substr(0, size);
        mRest.remove_prefix(size);
        return taken;
    }

    std::string_view mRest;
};
} // namespace

std::string Binary::WriteValue(const Type& type, const void* value)
{
    Writer writer;
    writer.Put(FingerprintOf(type));
    writer.Write(type, value);
    return std::move(writer.Bytes);
}

void Binary::ReadValue(std::string_view bytes, const Type& type, void* value)
{
    Reader reader(bytes);
    if (reader.Get<Fingerprint>() != FingerprintOf(type))
        throw std::runtime_error("the data was made for another version of the game");
    reader.Read(type, value);
    if (!reader.AtEnd())
        throw std::runtime_error("the data has bytes left over");
}
