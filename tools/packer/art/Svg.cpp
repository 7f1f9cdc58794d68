/*
 * Renders SVG documents to bitmaps with librsvg and cairo. Documents without text are drawn
 * directly on the calling thread. Those with text go to a separate process if a drawing program is
 * set, and otherwise wait for a mutex. The separate process gets the document through a socket and
 * answers over the same socket with a picture, or with an error message and a failing exit status.
 */
#include "tools/packer/art/Svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// Accepts null, for failures that come without an error. The exception copies the message before
// the GError is freed.
[[noreturn]] void Fail(GError* error)
{
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw std::runtime_error(error ? error->message : "cannot be drawn");
}

// Prefers the width and height of the document. Where they give no pixel size, the viewBox counts,
// one unit to a pixel.
RsvgRectangle NaturalSize(RsvgHandle* handle)
{
    RsvgRectangle size{};
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &size.width, &size.height))
        return size;

    gboolean hasViewBox = false;
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &size);
    if (!hasViewBox)
        throw std::runtime_error("needs a width and a height, or a viewBox");
    return size;
}

// The font stack under the renderer (its layout, its glyph cache and the font files' library) keeps state that is
// shared between the threads of a process and unguarded, so in one process documents that hold text are drawn one at a
// time. The rest draw in parallel.
bool HoldsText(std::string_view document)
{
    return document.find("<text") != std::string_view::npos;
}

// Held while text is drawn in this process; drawing in a separate process does not need it.
std::mutex gFontsInUse;
// Read without a lock, so DrawTextApart must be called before other threads draw.
std::filesystem::path gDrawingProgram;

// Cairo stores colours multiplied by alpha, while Bitmap wants them plain. A channel of 64 at
// alpha 128 gives (64 * 255 + 64) / 128 = 128, where half of alpha is added to round. Alpha 0
// returns early, as it would divide by zero.
Pixel FromPremultipliedArgb(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0)
        return {};
    const auto channel = [&](int shift) {
        return static_cast<std::uint8_t>(std::min(255u, ((argb >> shift & 0xFF) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)};
}

Bitmap DrawHere(std::string_view document, float density)
{
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    if (!handle)
        Fail(error);

    const RsvgRectangle size = NaturalSize(handle.get());
    const RsvgRectangle viewport{0, 0, std::round(size.width * density), std::round(size.height * density)};
    // Stated as a negation so that a density that is not a number, which makes both sides NaN, is
    // refused too. The casts to int below rely on these bounds.
    if (!(std::min(viewport.width, viewport.height) >= 1 &&
          std::max(viewport.width, viewport.height) <= Bitmap::kMaxSide))
        throw std::runtime_error("each side must come to between 1 and " + std::to_string(Bitmap::kMaxSide) +
                                 " pixels");

    const int width = static_cast<int>(viewport.width);
    const int height = static_cast<int>(viewport.height);
    // Starts transparent and is the surface's own memory, so it must be declared before the
    // surface and outlive it.
    std::vector<std::uint32_t> argb(static_cast<size_t>(width * height));
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32, width,
                                            height, width * static_cast<int>(sizeof argb[0])),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> painter(cairo_create(surface.get()), cairo_destroy);
    if (!rsvg_handle_render_document(handle.get(), painter.get(), &viewport, &error))
        Fail(error);
    // Completes pending drawing before the pixels are read behind cairo's back.
    cairo_surface_flush(surface.get());

    Bitmap bitmap(width, height);
    std::ranges::transform(argb, &bitmap.At(0, 0), FromPremultipliedArgb);
    return bitmap;
}

// Closes a descriptor once. Copies are forbidden because two owners would close the same number
// twice, by when it may belong to another file.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : mDescriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }

    int Get() const { return mDescriptor; }
    void Close()
    {
        // Leaves -1 behind, so the destructor does nothing after an early Close.
        if (mDescriptor >= 0)
            close(std::exchange(mDescriptor, -1));
    }

private:
    int mDescriptor;
};

// Stops early if the reader has gone: the process that ended tells why through its status.
void WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty())
    {
        // MSG_NOSIGNAL turns a vanished reader into an error instead of a SIGPIPE that would end
        // the process. Descriptors that are no sockets, such as a pipe or a file on standard
        // output, go through write.
        ssize_t written = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == ENOTSOCK)
            written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return;
        // A call may take just part of the bytes; an interrupted one counts as zero and is tried
        // again.
        bytes.remove_prefix(static_cast<size_t>(std::max<ssize_t>(written, 0)));
    }
}

// Up to the end, or to an error, which leaves what comes after it out.
std::string ReadAll(int descriptor)
{
    std::string bytes;
    std::array<char, 1 << 16> buffer;
    for (ssize_t count; (count = read(descriptor, buffer.data(), buffer.size())) != 0;)
        if (count > 0)
            bytes.append(buffer.data(), static_cast<size_t>(count));
        else if (errno != EINTR)
            break;
    return bytes;
}

// "WIDTH HEIGHT\n", then the pixels.
Bitmap ReadPicture(std::string_view answer)
{
    // Takes one number and its end mark off the front of `answer`. The test for the end of the
    // data must precede the look at *last.
    const auto number = [&](char end) {
        int value = 0;
        const auto [last, error] = std::from_chars(answer.data(), answer.data() + answer.size(), value);
        if (error != std::errc() || last == answer.data() + answer.size() || *last != end || value < 1 ||
            value > Bitmap::kMaxSide)
            throw std::runtime_error("the drawing process answered with no picture");
        answer.remove_prefix(static_cast<size_t>(last + 1 - answer.data()));
        return value;
    };
    const int width = number(' ');
    const int height = number('\n');
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(Pixel);
    // "64 32" must be followed by exactly 64 * 32 * 4 = 8192 bytes; a connection cut short shows
    // here.
    if (answer.size() != size)
        throw std::runtime_error("the drawing process answered with a damaged picture");
    Bitmap bitmap(width, height);
    std::memcpy(&bitmap.At(0, 0), answer.data(), size);
    return bitmap;
}

// The program is started with "--draw" and the density, and must answer as DrawStandardInput does.
Bitmap DrawApart(std::string_view document, float density)
{
    std::array<int, 2> ends{};
    // Close-on-exec keeps both ends out of processes that other threads start meanwhile, which
    // would hold the connection open. The copies made by dup2 do not inherit the flag, so the
    // child keeps those.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0)
        throw std::system_error(errno, std::generic_category(), "no connection to a drawing process");
    const Descriptor ours(ends[0]);
    Descriptor theirs(ends[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, theirs.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, theirs.Get(), STDOUT_FILENO);
    const std::string program = gDrawingProgram.string();
    // fmt prints the shortest text that reads back as the same float, so both processes use the
    // same density.
    std::string mode = "--draw", densityText = fmt::format("{}", density);
    std::array<char*, 4> arguments{const_cast<char*>(program.c_str()), mode.data(), densityText.data(), nullptr};
    pid_t process = 0;
    const int failed = posix_spawn(&process, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::system_error(failed, std::generic_category(), "the drawing process " + program + " cannot start");
    // While this process held the child's end open, ReadAll would never see the end of the answer.
    theirs.Close();

    WriteAll(ours.Get(), document);
    // Tells the child that the document is complete, yet leaves the other direction open for its
    // answer.
    shutdown(ours.Get(), SHUT_WR);
    const std::string answer = ReadAll(ours.Get());
    int status = 0;
    // Waits after reading, as a child with a large picture cannot end until its answer is taken.
    while (waitpid(process, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS)
        return ReadPicture(answer);
    // Here the answer is the child's error message, so callers see the same text as when drawing
    // in this process.
    if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_FAILURE && !answer.empty())
        throw std::runtime_error(answer);
    throw std::runtime_error(WIFSIGNALED(status)
                                 ? fmt::format("the drawing process was killed by {}", strsignal(WTERMSIG(status)))
                                 : fmt::format("the drawing process ended with status {}", WEXITSTATUS(status)));
}
} // namespace

Bitmap Svg::Draw(std::string_view document, float density)
{
    if (!HoldsText(document))
        return DrawHere(document, density);
    if (!gDrawingProgram.empty())
        return DrawApart(document, density);
    const std::scoped_lock fonts(gFontsInUse);
    return DrawHere(document, density);
}

void Svg::DrawTextApart(std::filesystem::path program)
{
    gDrawingProgram = std::move(program);
}

// The child's side of DrawApart. Its process must not have called DrawTextApart, or a document
// with text would start yet another process. Nothing else may print to standard output, which
// carries the answer.
int Svg::DrawStandardInput(std::string_view density)
try
{
    float scale = 0;
    const auto [end, error] = std::from_chars(density.data(), density.data() + density.size(), scale);
    if (error != std::errc() || end != density.data() + density.size())
        throw std::runtime_error(fmt::format("\"{}\" is not a density", density));
    // Reads the whole document before sending the picture, so the two processes do not block each
    // other by both writing.
    const Bitmap picture = Draw(ReadAll(STDIN_FILENO), scale);
    WriteAll(STDOUT_FILENO, fmt::format("{} {}\n", picture.Width(), picture.Height()));
    WriteAll(STDOUT_FILENO,
             {reinterpret_cast<const char*>(picture.Pixels().data()), picture.Pixels().size() * sizeof(Pixel)});
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    // Errors use the same channel as pictures; the exit status tells them apart.
    WriteAll(STDOUT_FILENO, error.what());
    return EXIT_FAILURE;
}
