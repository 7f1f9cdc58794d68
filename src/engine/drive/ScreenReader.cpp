/*
 * Reads the draw list the way a person reads the screen. Find follows a target step by step, each
 * step searching inside what the one before it matched, and then ranks the visible matches by what
 * Inspect learns of their text, covers and locks. Controls lists what can be used now, and Tree
 * prints the visible items. Later items in the list count as drawn over earlier ones.
 */
#include "engine/drive/ScreenReader.h"

#include "engine/platform/Screen.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Toggle.h"

namespace
{
using Item = DrawList::Item;

constexpr float kFaintestAlpha = 0.01f;

const Object& ObjectOf(const Item& item)
{
    return item.Widget->Owner();
}

std::string_view PlainName(const Object& object)
{
    // `Row(Clone)` becomes `Row`. Without the suffix the search gives npos, and the whole name is
    // kept.
    return std::string_view(object.Name()).substr(0, object.Name().find("(Clone)"));
}

bool IsVisible(const Item& item)
{
    return item.GroupAlpha > kFaintestAlpha && !item.VisibleArea().IsEmpty();
}

std::string TextOf(const Item& item)
{
    // The tint is tested apart from the group's alpha: an item can be visible while its text is
    // not.
    const bool isShown = item.Picture && item.Where.Tint.A > kFaintestAlpha && IsVisible(item);
    return isShown ? Strings::Replace(item.Picture->VisibleText(), "\n", " ") : "";
}

std::vector<std::string> SplitSteps(std::string_view target)
{
    // Starting with one empty step means that there is always a last one, even for an empty
    // target. A slash inside quotes does not split: `Menu/"on/off"` has two steps.
    std::vector<std::string> steps(1);
    bool isQuoted = false;
    for (const char letter : target)
    {
        isQuoted ^= letter == '"';
        if (letter == '/' && !isQuoted)
            steps.emplace_back();
        else
            steps.back() += letter;
    }
    return steps;
}

// Removes a closing "[n]" from the step.
std::optional<std::size_t> TakeIndex(std::string_view& step)
{
    const std::size_t open = step.rfind('[');
    if (open == step.npos || !step.ends_with(']'))
        return std::nullopt;
    // `Row[2]` gives 2 and leaves `Row` in the caller's variable. A bracket inside quotes, as in
    // `"a[2]"`, is left alone, since that step ends with a quote mark.
    const auto index = Strings::Parse<std::uint32_t>(step.substr(open + 1, step.size() - open - 2));
    step = step.substr(0, open);
    return index;
}

std::pair<long, long> ReadingOrder(const Item* item)
{
    const Rect area = item->VisibleArea();
    // Positions grow upward, so the top edge is negated to put the highest item first; items level
    // with each other go from left to right. Rounding keeps fractions of a pixel from breaking up
    // a row.
    return {-std::lround(area.Max.y), std::lround(area.Min.x)};
}

std::string StateOf(const Item& item)
{
    const Selectable* control = item.Widget->GetParts().Control;
    const auto* toggle = dynamic_cast<const Toggle*>(control);
    if (!control)
        return "";
    return fmt::format(" <{}{}{}>", control->Class().Name(), toggle && toggle->IsOn() ? " on" : "",
                       control->AcceptsInput() ? "" : " disabled");
}
} // namespace

std::optional<ScreenReader::Sighting> ScreenReader::Find(std::string_view target) const
{
    const std::vector<std::string> steps = SplitSteps(target);
    std::vector<const Item*> matches;
    // An empty result must end the search here, because Matches takes an empty list of scopes to
    // mean the whole screen.
    for (const std::string& step : steps)
        if (matches = Matches(step, matches); matches.empty())
            return std::nullopt;

    // Hidden items are dropped only now: an object that draws nothing visible can still be the
    // scope for a visible one inside it.
    std::erase_if(matches, [](const Item* item) { return !IsVisible(*item); });
    std::optional<Sighting> best;
    int bestRank = -1;
    for (const Item* item : matches)
    {
        Sighting sighting = Inspect(*item);
        const bool isWhole = fmt::format("\"{}\"", sighting.Text) == steps.back();
        const bool isControl = static_cast<bool>(sighting.Found->GetInParents<PressHandler>());
        // The weights make a text that matches in full outrank the rest: alone it scores 4, while
        // a reachable control that matches in part scores 3. An equal rank does not replace the
        // best, so the first in reading order wins.
        if (const int rank = 4 * isWhole + 2 * sighting.IsReachable() + isControl; rank > bestRank)
        {
            best = std::move(sighting);
            bestRank = rank;
        }
    }
    return best;
}

std::vector<const Item*> ScreenReader::Matches(std::string_view step, const std::vector<const Item*>& scopes) const
{
    const std::optional<std::size_t> index = TakeIndex(step);
    // A pair of quotes with nothing between them is compared as a name, since an empty text would
    // be contained in every item.
    const bool isText = step.size() > 2 && step.starts_with('"') && step.ends_with('"');
    std::vector<const Item*> matches;
    for (const Item& item : mList.Items())
    {
        const auto holds = [&](const Item* scope) {
            // A text may be drawn by the scope itself, so `Title/"Hello"` works when Title is the
            // label. A name has to belong to another item.
            return (isText || scope != &item) && ObjectOf(item).IsInside(ObjectOf(*scope));
        };
        if (isText ? Strings::Contains(TextOf(item), step.substr(1, step.size() - 2))
                   : PlainName(ObjectOf(item)) == step)
            if (scopes.empty() || std::ranges::any_of(scopes, holds))
                matches.push_back(&item);
    }
    std::ranges::stable_sort(matches, {}, ReadingOrder);
    if (!index)
        return matches;
    // An index counts from 0 in reading order and skips hidden items. One past the end matches
    // nothing, so a wait for it goes on.
    std::erase_if(matches, [](const Item* item) { return !IsVisible(*item); });
    return *index < matches.size() ? std::vector{matches[*index]} : std::vector<const Item*>();
}

ScreenReader::Sighting ScreenReader::Inspect(const Item& item) const
{
    Object& object = item.Widget->Owner();
    Sighting sighting{object, item.VisibleArea(), TextOf(item)};
    // An item without text of its own, such as a button's background, takes the texts of the items
    // inside its object, joined in drawing order.
    if (sighting.Text.empty())
    {
        std::vector<std::string> texts;
        for (const Item& other : mList.Items())
            if (std::string text = ObjectOf(other).IsInside(object) ? TextOf(other) : ""; !text.empty())
                texts.push_back(std::move(text));
        sighting.Text = Strings::Join(texts, " ");
    }

    // Only the middle is tested, the same point that the driver aims at. Comparing addresses works
    // because both items lie in one list, where a later one is on top; whatever lies inside the
    // object itself does not cover it.
    const Item* hit = mList.HitAt(sighting.Area.Center());
    if (hit && hit > &item && !ObjectOf(*hit).IsInside(object))
        sighting.Cover = hit->Widget->Owner();
    const Ref<Selectable> control = object.GetInParents<Selectable>();
    // Three things lock an item: its nearest control refuses input, an input group forbids it, or
    // a widget meant for the pointer currently lets touches through.
    sighting.IsLocked = (control && !control->AcceptsInput()) || !InputGroup::AllowsInteraction(object) ||
                        (item.Widget->GetParts().HandlesPointer && !item.StopsTouches);
    return sighting;
}

std::vector<ScreenReader::Sighting> ScreenReader::Controls() const
{
    std::vector<Sighting> controls;
    for (const Item& item : mList.Items())
    {
        if (!item.Widget->GetParts().HandlesPointer || !IsVisible(item))
            continue;
        if (Sighting sighting = Inspect(item); sighting.IsReachable())
            controls.push_back(std::move(sighting));
    }
    return controls;
}

std::string ScreenReader::Tree() const
{
    std::string tree;
    for (const Item& item : mList.Items())
    {
        if (!IsVisible(item))
            continue;
        std::size_t depth = 0;
        // Hidden ancestors count as well, so the indent shows the true depth even where their own
        // lines are left out.
        for (const Object* above = ObjectOf(item).Parent(); above; above = above->Parent())
            ++depth;
        const Rect area = item.VisibleArea();
        const std::string text = TextOf(item);
        // The area is given as left, top, width and height from the top left: on a screen 720
        // high, an upper edge at 520 is printed as 200.
        tree += fmt::format("{}{} [{} {} {} {}]{}{}\n", std::string(depth, ' '), PlainName(ObjectOf(item)),
                            std::lround(area.Min.x), std::lround(Screen::Instance().Size().y - area.Max.y),
                            std::lround(area.Width()), std::lround(area.Height()),
                            text.empty() ? "" : fmt::format(" \"{}\"", text), StateOf(item));
    }
    return tree;
}
