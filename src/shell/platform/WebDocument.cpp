/*
 * Flattens HTML into a list of blocks by walking Gumbo's tree depth first. Text gathers in a
 * buffer until a block element starts or ends; then it is collapsed and pushed as one block, with
 * the links found in it behind. Inline elements let the buffer run on. Addresses leave Parse as
 * the page wrote them, and Resolve makes one absolute against its page.
 */
#include "shell/platform/WebDocument.h"

#include "engine/runtime/Strings.h"

#include <gumbo.h>

namespace WebDocument
{
namespace
{
// Deeper elements are dropped, so that no page can exhaust the stack.
constexpr int kDeepestElement = 64;
// The parser's work grows with the square of the nesting, so a page is cut here; real pages are a few kilobytes.
constexpr size_t kLongestPage = 64 << 10;

// Folds each run of whitespace into one space and trims the ends, so " a \n b " becomes "a b".
std::string Collapse(std::string_view text)
{
    return Strings::Join(Strings::SplitNonEmpty(text, " \t\r\n"), " ");
}

std::string Attribute(const GumboElement& element, const char* name)
{
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute ? attribute->value : "";
}

bool IsOneOf(GumboTag tag, std::initializer_list<GumboTag> tags)
{
    return std::ranges::count(tags, tag) > 0;
}

class Reader
{
public:
    void Read(const GumboNode& node, int depth)
    {
        // The depth limit applies to elements only; text just below the last one is still read.
        // Comments and other node types are passed over.
        if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE)
            mText += node.v.text.text;
        else if (node.type == GUMBO_NODE_ELEMENT && depth < kDeepestElement)
            ReadElement(node.v.element, depth);
    }

    std::vector<Block> Blocks;

private:
    void ReadElement(const GumboElement& element, int depth)
    {
        const GumboTag tag = element.tag;
        if (IsOneOf(tag, {GUMBO_TAG_HEAD, GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE}))
            return;
        if (tag == GUMBO_TAG_A)
            return ReadLink(element, depth);
        // Inline tags end no block, so "a<b>b</b>c" stays one paragraph, "abc".
        if (IsOneOf(tag, {GUMBO_TAG_B, GUMBO_TAG_I, GUMBO_TAG_U, GUMBO_TAG_EM, GUMBO_TAG_STRONG, GUMBO_TAG_SPAN,
                          GUMBO_TAG_SMALL, GUMBO_TAG_CODE, GUMBO_TAG_FONT}))
            return ReadChildren(element, depth);

        // Text gathered so far stood before this element, so it is flushed first; otherwise it
        // would take this element's kind.
        EndBlock(Block::Paragraph);
        if (tag == GUMBO_TAG_IMG)
            Blocks.push_back({Block::Picture, Attribute(element, "alt"), Attribute(element, "src")});
        else if (tag == GUMBO_TAG_LI)
            mText = "• ";
        ReadChildren(element, depth);
        if (IsOneOf(tag, {GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6}))
            EndBlock(Block::Heading);
        else
            EndBlock(tag == GUMBO_TAG_H1 ? Block::Title : Block::Paragraph);
    }

    void ReadLink(const GumboElement& element, int depth)
    {
        // A separate reader isolates the link's own text for the caption, while the same text also
        // joins the sentence around it.
        Reader inside;
        inside.ReadChildren(element, depth);
        mText += inside.mText;
        std::string caption = Collapse(inside.mText);
        for (Block& block : inside.Blocks)
        {
            // A link around a picture has no text, so its caption comes from the first block with
            // any, such as the picture's alt text.
            if (caption.empty())
                caption = block.Text;
            Blocks.push_back(std::move(block));
        }
        if (const std::string address = Attribute(element, "href"); !address.empty())
            mLinks.push_back({Block::Link, caption.empty() ? address : caption, address});
    }

    void ReadChildren(const GumboElement& element, int depth)
    {
        for (unsigned index = 0; index < element.children.length; ++index)
            Read(*static_cast<const GumboNode*>(element.children.data[index]), depth + 1);
    }

    void EndBlock(Block::Kind kind)
    {
        const std::string text = Collapse(std::exchange(mText, {}));
        // A paragraph that is nothing but one link would show twice: "Shop" as text and "Shop" as
        // a link. Only the link is kept.
        const bool isOnlyALink = mLinks.size() == 1 && mLinks[0].Text == text;
        if (!text.empty() && !isOnlyALink)
            Blocks.push_back({kind, text});
        Blocks.insert(Blocks.end(), mLinks.begin(), mLinks.end());
        mLinks.clear();
    }

    std::string mText;
    std::vector<Block> mLinks;
};
} // namespace

std::vector<Block> Parse(std::string_view html)
{
    // Nothing reads the parse errors, and each holds a copy of the open elements: a deeply nested page would
    // take memory by the square of its depth.
    static const GumboOptions sOptions = [] {
        GumboOptions options = kGumboDefaultOptions;
        options.max_errors = 0;
        return options;
    }();
    const auto destroy = [](GumboOutput* output) { gumbo_destroy_output(&sOptions, output); };
    // The tree is freed with the options it was parsed with; the blocks hold copies of its strings
    // and outlive it.
    const std::unique_ptr<GumboOutput, decltype(destroy)> tree(
        gumbo_parse_with_options(&sOptions, html.data(), std::min(html.size(), kLongestPage)), destroy);
    Reader reader;
    reader.Read(*tree->root, 0);
    return std::move(reader.Blocks);
}

std::string Resolve(std::string_view base, std::string_view address)
{
    // A colon ahead of any slash, question mark or hash ends a scheme: "mailto:x" is returned as
    // it is, while "a/b:c" is relative.
    const size_t schemeEnd = address.find_first_of(":/?#");
    if (schemeEnd != std::string_view::npos && address[schemeEnd] == ':')
        return std::string(address);
    if (address.starts_with("//"))
        return std::string(base.substr(0, base.find(':') + 1)).append(address);

    const std::string page(base.substr(0, base.find_first_of("?#")));
    if (address.starts_with('#') || address.starts_with('?'))
        return page + std::string(address);
    const std::string origin = page.substr(0, page.find('/', page.find("//") + 2));
    if (address.starts_with('/'))
        return origin + std::string(address);
    return (page == origin ? page : page.substr(0, page.rfind('/'))) + "/" + std::string(address);
}
} // namespace WebDocument
