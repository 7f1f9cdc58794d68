// What the player sees of a lesson: the dimmers, the frames, the typed text, the place to touch and the skip button.

#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/platform/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "tutorial/BalloonPlacement.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialParts.h"
#include "ui/lists/RecyclingCell.h"

namespace
{
// Each typing pass waits this long and then at least a frame. A text of 40 characters takes 41
// passes, from 0 shown to 40; with a touch held it takes 9, as each pass then adds `kFastTyping`
// characters.
constexpr float kTypingSeconds = 0.03f;
constexpr int kFastTyping = 5;
constexpr float kAutoTextSeconds = 0.5f;
// The click particle is played again at this interval, in unscaled time, while a step waits for
// its touch.
constexpr float kParticleSeconds = 1.8f;
// Where a corner-anchored frame set starts, from the lower left corner.
constexpr Vec2 kCornerOrigin{-600, 314};
// Where a step of the opening battle or the first login puts the skip button, or, in the overlay itself, where it
// stands by default.
constexpr std::string_view kSkipPlace = "SkipPlace";
// A window's top bar, and the free stretch in it between the title and the counters.
constexpr std::string_view kTopBar = "Safe/TopBar";
constexpr std::string_view kTopBarRoom = "Space";
// The new overlay's skip button from the screen's corner.
constexpr float kSkipMargin = 18;
constexpr std::string_view kFrame = "highlight";
constexpr std::string_view kClickMarker = "click";
// The balloon's sign that a touch goes on.
constexpr std::string_view kContinueCue = "Next";
// Canvas units between the balloon and what it keeps clear of, where the frames' glow swells, and between the balloon
// and the screen's edges.
constexpr float kBalloonGap = 16;
constexpr float kBalloonMargin = 8;
// Canvas units between a control and the frame around it.
constexpr float kFrameMargin = 10;

// This reads a held state, not a new press, so a finger kept down counts at every poll: it speeds
// the typing and also answers the wait that follows it.
bool IsAnyKeyHeld()
{
    const Input& input = Input::Instance();
    return input.IsPointerHeld() || input.IsAnyKeyPressed();
}

// Left and Gacha both take the default, the lower left. They differ only in SetCurrentStepNew,
// which centres the frames' parent for Gacha.
Vec2 PivotOf(TutorialManager::BallonDirection direction)
{
    switch (direction)
    {
    case TutorialManager::BallonDirection::Center: return {0.5f, 0.5f};
    case TutorialManager::BallonDirection::Right: return {1, 0};
    default: return {0, 0};
    }
}

// The first `count` characters, not bytes, of a UTF-8 text.
std::string_view Prefix(std::string_view text, int count)
{
    // Each pass takes one lead byte and then its continuation bytes, those of the form 10xxxxxx,
    // so a cut never falls inside a character. For "aéb" and a count of 2, `end` goes to 1 and
    // then to 3, past both bytes of "é". A count beyond the text gives the whole text.
    size_t end = 0;
    for (int shown = 0; end < text.size() && shown < count; ++shown)
    {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

// Counts the bytes that start a character, by the same rule as Prefix, so that a prefix of this
// many characters is the whole text. The mask keeps only the low bits, so the sign of `char` does
// not matter.
int CharacterCount(std::string_view text)
{
    return static_cast<int>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}
} // namespace

void TutorialManager::ShowClickParticle(bool visible)
{
    if (_clickEffectCanvas)
        _clickEffectCanvas->Owner().SetActive(visible);
}

void TutorialManager::ShowContinueCue(bool visible)
{
    // Looked up at each call because the balloon changes with the step. A balloon without the sign
    // is left as it is.
    if (const Ref<Object> cue = mBalloon ? mBalloon->FindDeep(kContinueCue) : nullptr)
        cue->SetActive(visible);
}

// Plays at the last position that a layout stored, so a layout has to place its frame before it
// calls this.
void TutorialManager::PlaceClickParticle()
{
    if (_clickEffectCanvas)
        _clickEffectCanvas->ShowClickParticle(_targetClickPosition);
}

// Copies the numbers without converting them between parents, so the button lands on the place
// only where both parents have the same rectangle. The anchors and pivot go first because the
// anchored position is measured from them. The button keeps its own size.
void TutorialManager::PlaceSkipButton(const Ref<Object>& place)
{
    if (!place || !SkipButton)
        return;
    UiRect& from = *place->Get<UiRect>();
    UiRect& to = *SkipButton->Owner().Get<UiRect>();
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetAnchoredPosition(from.AnchoredPosition());
}

Vec3 TutorialManager::HighlightPositionOf(UiRect& control)
{
    return Vec3(objNewTutorial->Get<UiRect>()->ScreenToLocal(control.ScreenRect().Center()), 0);
}

std::optional<TutorialManager::Frame> TutorialManager::FrameOf(const Ref<Component>& screen, std::string_view control)
{
    // A part that exists but is inactive counts as absent, so that no frame is drawn around
    // something the player does not see.
    const Ref<Object> part = screen ? screen->Owner().FindDeep(control) : nullptr;
    if (!part || !part->IsActiveInScene())
        return std::nullopt;
    return FrameOf(*part->Get<UiRect>());
}

TutorialManager::Frame TutorialManager::FrameOf(UiRect& rect)
{
    UiRect& canvas = *objNewTutorial->Get<UiRect>();
    canvas.RebuildLayout();
    rect.RebuildLayout();
    // The margin narrows where the control stands by the screen's edge, so that the frame stays on the screen.
    const Rect screen = canvas.ScreenRect();
    // Screen pixels per canvas unit. With a canvas 1280 units wide on 1920 pixels it is 1.5, so
    // the margin of 10 units is 15 pixels; a control of 300 by 90 pixels is framed at 330 by 120,
    // which is returned as 220 by 80 units.
    const float pixels = screen.Width() / canvas.LocalRect().Width();
    const Rect control = rect.ScreenRect();
    const Rect framed =
        Rect{control.Min - Vec2(kFrameMargin * pixels), control.Max + Vec2(kFrameMargin * pixels)}.Intersection(screen);
    // A control wholly outside the screen leaves nothing of the frame after the cut. Its own
    // rectangle then serves, without the margin, so the frame still has a real centre and size.
    const Rect shown = framed.IsEmpty() ? control : framed;
    return Frame{Vec3(canvas.ScreenToLocal(shown.Center()), 0), shown.Size() / pixels};
}

void TutorialManager::SetCurrentStepOn(int step, const Ref<Component>& screen, std::string_view control,
                                       std::initializer_list<std::string_view> titles)
{
    const Ref<Object> part = screen ? screen->Owner().FindDeep(control) : nullptr;
    SetCurrentStepOn(step, part && part->IsActiveInScene() ? part->Get<UiRect>().Get() : nullptr, screen, titles);
}

void TutorialManager::SetCurrentStepOn(int step, UiRect* control, const Ref<Component>& screen,
                                       std::initializer_list<std::string_view> titles)
{
    if (control)
    {
        const Frame frame = FrameOf(*control);
        SetCurrentStep(step, frame.Position, frame.Size);
    }
    else
        SetCurrentStep(step);
    // This has to follow SetCurrentStep, which clears the subjects of the step before.
    KeepBalloonClearOf(screen, titles);
}

std::vector<Ref<UiRect>> TutorialManager::PartsOf(const Ref<Component>& screen,
                                                  std::initializer_list<std::string_view> parts)
{
    // Names that are not found are dropped, but inactive parts are kept: whether a part shows is
    // checked each time something is placed, so one that comes into sight later still counts.
    std::vector<Ref<UiRect>> found;
    for (const std::string_view name : parts)
    {
        if (const Ref<Object> part = screen ? screen->Owner().FindDeep(name) : nullptr)
            found.push_back(part->Get<UiRect>());
    }
    return found;
}

void TutorialManager::KeepBalloonClearOf(const Ref<Component>& screen, std::initializer_list<std::string_view> parts)
{
    // Replaces the whole list, so parts added by the overload below have to be given after this
    // call.
    mBalloonSubjects = PartsOf(screen, parts);
}

void TutorialManager::KeepBalloonClearOf(std::vector<Ref<UiRect>> parts)
{
    mBalloonSubjects.insert(mBalloonSubjects.end(), parts.begin(), parts.end());
}

std::vector<Ref<UiRect>> TutorialManager::CellsShownBy(const Ref<Component>& screen, std::string_view list)
{
    const Ref<Object> found = screen ? screen->Owner().FindDeep(list) : nullptr;
    const Ref<Object> viewport = found ? found->Find("Viewport") : nullptr;
    const Ref<Object> content = viewport ? viewport->Find("Content") : nullptr;
    std::vector<Ref<UiRect>> cells;
    if (!content)
        return cells;
    UiRect& view = *viewport->Get<UiRect>();
    view.RebuildLayout();
    for (const Ref<Object>& cell : content->Children())
    {
        // A cell that shows only in part counts. Cells that are inactive or scrolled wholly out of
        // the viewport do not.
        if (cell->IsActiveInScene() && !view.ScreenRect().Intersection(cell->Get<UiRect>()->ScreenRect()).IsEmpty())
            cells.push_back(cell->Get<UiRect>());
    }
    // In the order the list shows them, from its top.
    std::ranges::stable_sort(cells, [](const Ref<UiRect>& a, const Ref<UiRect>& b) {
        // Screen y grows upwards, so the higher top edge comes first. The sort is stable, so cells
        // of one row, with equal tops, keep their order as children.
        return a->ScreenRect().Max.y > b->ScreenRect().Max.y;
    });
    return cells;
}

Ref<UiRect> TutorialManager::CellOf(const Ref<Component>& screen, std::string_view list, int index)
{
    // The position among the shown cells does not tell which item a cell holds once the list has
    // scrolled, so the index that the cell itself carries is compared.
    for (const Ref<UiRect>& cell : CellsShownBy(screen, list))
    {
        if (const Ref<Recycling::RecyclingCell> shown = cell->Owner().Get<Recycling::RecyclingCell>();
            shown && shown->DataIndex == index)
            return cell;
    }
    return nullptr;
}

void TutorialManager::KeepSkipClearOf(const Ref<Component>& screen, std::initializer_list<std::string_view> parts)
{
    // Call this after SetCurrentStepNew, which empties the subjects. The room of a top bar is
    // dropped too, so that it does not outlive a change from a window to another screen.
    mSkipSubjects = PartsOf(screen, parts);
    mSkipRoom = nullptr;
    // The button is made at the first layout of the new overlay; before that there is nothing to
    // place.
    if (m_objSkip)
        PlaceSkipClearOfFrames();
}

void TutorialManager::KeepSkipClearOfLobbyCorner()
{
    KeepSkipClearOf(LobbyOpeners::RootPanel(), {"TopRight", "Social"});
}

void TutorialManager::KeepSkipInTopBarOf(const Ref<Component>& window)
{
    mSkipSubjects.clear();
    mSkipRoom = nullptr;
    const Ref<Object> bar = window ? window->Owner().FindDeep(kTopBar) : nullptr;
    // Only direct children of the bar are sorted into room and subjects. Without a window or a bar
    // both stay empty, and the button then avoids the frames alone.
    for (const Ref<Object>& part : bar ? bar->Children() : std::vector<Ref<Object>>{})
    {
        if (part->Name() == kTopBarRoom)
            mSkipRoom = part->Get<UiRect>();
        else
            mSkipSubjects.push_back(part->Get<UiRect>());
    }
    if (m_objSkip)
        PlaceSkipClearOfFrames();
}

std::vector<Rect> TutorialManager::BalloonSubjectPlaces() const
{
    std::vector<Rect> places;
    // A hidden subject gives an empty rectangle instead of being left out. Each entry therefore
    // stays with its subject, and a part that appears or vanishes makes the list differ from the
    // stored one.
    for (const Ref<UiRect>& subject : mBalloonSubjects)
        places.push_back(subject && subject->Owner().IsActiveInScene() ? subject->ScreenRect() : Rect{});
    return places;
}

void TutorialManager::FollowBalloonSubjects()
{
    // Runs every frame of a wait, so it stops here unless a place has changed. Subjects added
    // since the last placement also count as a change, since the lists then differ in length.
    if (mBalloonSubjects.empty() || BalloonSubjectPlaces() == mBalloonSubjectPlaces)
        return;
    // Placed with the whole of its words, as when they began, though only part of them may be typed out yet.
    const Ref<Label> box = _targetTutorialAdviseText;
    const std::string typed = box ? box->Text() : std::string();
    if (box && !mBalloonWords.empty())
        box->SetText(mBalloonWords);
    KeepBalloonClear();
    // The typed part goes back in before the routine next waits, so the full text is there only
    // for measuring.
    if (box)
        box->SetText(typed);
}

void TutorialManager::KeepBalloonClear()
{
    // Stored before the early return below, so that without a balloon FollowBalloonSubjects does
    // not take the same places for a change every frame.
    mBalloonSubjectPlaces = BalloonSubjectPlaces();
    const Ref<UiRect> rect = mBalloon ? mBalloon->Get<UiRect>() : nullptr;
    UiRect* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent)
        return;
    UiRect& overlay = *Owner().Get<UiRect>();
    overlay.RebuildLayout();
    std::vector<Rect> keepClear;
    // From here on everything is in screen pixels, because the frames, the hand, the subjects and
    // the balloon hang under different parents.
    const auto keep = [&](const Ref<Object>& part) {
        if (part && part->IsActiveInScene())
            keepClear.push_back(part->Get<UiRect>()->ScreenRect());
    };
    // Only the hand of the marker is kept clear, not the marker's whole rectangle.
    const auto keepHand = [&](const Ref<Object>& marker) {
        if (const Ref<TutorialClick> click =
                marker && marker->IsActiveInScene() ? marker->Get<TutorialClick>() : nullptr)
            keep(click->Hand());
    };
    for (const Ref<Object>& frame : m_listobjHighlight)
        keep(frame);
    keepHand(m_objClick);
    for (const Ref<Object>& authored : {_currentHighlighter, _currentTutorial})
    {
        // All steps of the lesson are walked, but only the one in progress is active, so the
        // others fall out in `keep` and `keepHand`.
        for (const Ref<Object>& step : authored ? authored->Children() : std::vector<Ref<Object>>{})
        {
            keep(step->Find(kFrame));
            keepHand(step->Find(kClickMarker));
        }
    }
    for (const Ref<UiRect>& subject : mBalloonSubjects)
    {
        if (subject && subject->Owner().IsActiveInScene())
            keepClear.push_back(subject->ScreenRect());
    }
    const Rect screen = overlay.ScreenRect();
    const float pixels = screen.Width() / overlay.LocalRect().Width();
    const Rect from = rect->ScreenRect();
    const Rect inset{screen.Min + Vec2(kBalloonMargin * pixels), screen.Max - Vec2(kBalloonMargin * pixels)};
    const Rect to = PlaceBalloon(from, keepClear, inset, kBalloonGap * pixels);
    if (to == from)
        return;
    // Taking the difference of two converted points cancels the parent's origin and leaves the
    // move in its units: 30 pixels up under a parent with 1.5 pixels to the unit become 20 units.
    const Vec2 shift = parent->ScreenToLocal(to.Center()) - parent->ScreenToLocal(from.Center());
    mBalloon->SetLocalPosition(mBalloon->LocalPosition() + Vec3(shift, 0));
}

// Moves the frame's centre to a place of the overlay's canvas, whatever corner its authored step anchors it to.
void TutorialManager::PlaceCentre(UiRect& frame, Vec3 position)
{
    UiRect* parent = frame.ParentRect();
    if (!parent)
        return;
    // The wanted place goes from canvas units to the screen and from there into the frame's
    // parent. The move is measured from the frame's present centre, so its layout has to be up to
    // date on entry.
    const Vec2 wanted = objNewTutorial->Get<UiRect>()->LocalToScreen(Vec2(position));
    const Vec2 shift = parent->ScreenToLocal(wanted) - parent->ScreenToLocal(frame.ScreenRect().Center());
    frame.Owner().SetLocalPosition(frame.Owner().LocalPosition() + Vec3(shift, 0));
    frame.RebuildLayout();
}

void TutorialManager::SetCurrentStep(int step, Vec3 highlightPosition, Vec2 size)
{
    // Lessons of the new overlay are laid out by SetCurrentStepNew; for them this call changes
    // nothing, not even the balloon's subjects.
    if (IsNewTutorial(CurrentTutorialTarget))
        return;
    mBalloonSubjects.clear();
    ShowClickParticle(false);
    // Steps are matched by name, so a number that no child carries turns them all off.
    // HideTutorial passes -1 for that.
    const std::string name = std::to_string(step);
    Ref<UiRect> frame;
    if (_currentHighlighter)
    {
        for (const Ref<Object>& child : _currentHighlighter->Children())
        {
            child->SetActive(child->Name() == name);
            if (child->Name() != name)
                continue;
            const Ref<Object> highlight = child->Find(kFrame);
            if (!highlight)
                continue;
            frame = highlight->Get<UiRect>();
            // A zero size or position means "as authored", which is what the default arguments ask
            // for.
            if (size != Vec2(0))
                frame->SetSize(size);
            // The new size has to be laid out before PlaceCentre measures the centre, since
            // resizing a frame whose pivot is not in its middle moves that centre.
            frame->RebuildLayout();
            if (highlightPosition != Vec3(0))
                PlaceCentre(*frame, highlightPosition);
            // Read after the frame has reached its final place; the particle would otherwise play
            // where the frame was authored.
            _targetClickPosition = Vec2(highlight->Position());
            PlaceClickParticle();
        }
    }
    if (!_currentTutorial)
        return;
    for (const Ref<Object>& child : _currentTutorial->Children())
    {
        child->SetActive(child->Name() == name);
        if (child->Name() != name)
            continue;
        _targetTutorialAdviseText = child->GetInChildren<Label>();
        mBalloon = _targetTutorialAdviseText ? Ref<Object>(_targetTutorialAdviseText->Owner()) : nullptr;
        // Climbs from the label to the ancestor directly under the step, so that moving the
        // balloon takes its background along with the words. With step > bubble > label it stops
        // at the bubble; a label directly under the step is its own balloon.
        while (mBalloon && mBalloon->Parent() != child.Get())
            mBalloon = mBalloon->Parent();
        // The sign is looked for inside `mBalloon`, so this has to come after the climb.
        ShowContinueCue(false);
        if (_targetTutorialAdviseText)
            _targetTutorialAdviseText->SetText({});
        // The step's own place wins over the overlay's default. Setting it at every step also
        // brings the button back after a step that had moved it.
        PlaceSkipButton(child->Find(kSkipPlace) ? child->Find(kSkipPlace) : Owner().Find(kSkipPlace));
        const Ref<Object> click = child->Find(kClickMarker);
        // The frame comes from the highlighter's loop above, which therefore has to run first.
        // Without a frame the marker keeps its authored target.
        if (click && frame)
        {
            if (const Ref<TutorialClick> marker = click->Get<TutorialClick>())
                marker->SetHighlight(frame);
        }
    }
}

void TutorialManager::TutorialInitNew()
{
    ShowClickParticle(false);
    mBalloonSubjects.clear();
    mSkipSubjects.clear();
    mSkipRoom = nullptr;
    for (const Ref<Object>& authored : {_currentHighlighter, _currentTutorial, Dimmer})
    {
        if (authored)
            authored->SetActive(false);
    }
    SkipButton->Owner().SetActive(false);
    m_objDimm->SetActive(true);
    // Undoes a LetTouchesThroughDimmer of the step before.
    m_objDimm->Get<Graphic>()->Touchable = true;
    // A touch or a skip asked for before the layout does not carry over into it. A step that calls
    // StopAfterThisStep has to do so after its layout, or the request is lost here.
    _toNextStep = _skip = false;
}

void TutorialManager::LetTouchesThroughDimmer()
{
    m_objDimm->Get<Graphic>()->Touchable = false;
}

void TutorialManager::SetCurrentStepNew(TUTORIAL_TARGET target, Vec3 textBox, bool click,
                                        std::optional<std::vector<Vec3>> positions,
                                        std::optional<std::vector<Vec2>> sizes, bool changePivot,
                                        BallonDirection direction)
{
    TutorialInitNew();
    // Without `changePivot` the direction given is ignored. The pivot from this choice serves the
    // click marker as well as the frames' parent.
    const BallonDirection effective = changePivot ? direction : BallonDirection::Center;
    const Vec2 pivot = PivotOf(effective);

    UiRect& parent = *m_rectHighLightParent;
    // In this branch the parent sits in the middle, so the frames' positions count from the canvas
    // centre. Gacha comes here too, but keeps its lower left pivot for the click marker.
    if (!changePivot || effective == BallonDirection::Gacha)
    {
        parent.SetAnchors(Vec2(0.5f), Vec2(0.5f));
        parent.SetPivot(Vec2(0.5f));
        parent.SetAnchoredPosition(Vec2(0));
    }
    else
    {
        parent.SetAnchors(pivot, pivot);
        parent.SetPivot(pivot);
        parent.SetAnchoredPosition(kCornerOrigin);
    }

    Ref<UiRect> clickTarget;
    const size_t frames = positions ? positions->size() : 0;
    // The frames are a pool that only grows. After a step with three frames, a step with one
    // reuses the first and hides the other two.
    while (m_listobjHighlight.size() < frames)
    {
        const Ref<Object> frame = Instantiate(*m_objModelHighlight, &m_rectHighLightParent->Owner());
        frame->SetLocalScale(Vec3(1));
        UiRect& rect = *frame->Get<UiRect>();
        rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
        m_listobjHighlight.push_back(frame);
    }
    for (size_t index = 0; index < m_listobjHighlight.size(); ++index)
    {
        const Ref<Object>& frame = m_listobjHighlight[index];
        frame->SetActive(index < frames);
        if (index >= frames)
            continue;
        UiRect& rect = *frame->Get<UiRect>();
        rect.SetAnchoredPosition(Vec2((*positions)[index]));
        // With fewer sizes than positions, the remaining frames keep the size they had.
        if (sizes && index < sizes->size())
            rect.SetSize((*sizes)[index]);
    }
    // The parent may have changed anchors and the frames their places, so the layout is rebuilt
    // before their positions are read below.
    parent.RebuildLayout();
    // The last active frame wins: with two frames the particle and the hand go to the second, so a
    // step lists the one to touch last.
    for (size_t index = 0; index < frames; ++index)
    {
        const Ref<Object>& frame = m_listobjHighlight[index];
        if (!frame->IsActiveInScene())
            continue;
        _targetClickPosition = Vec2(frame->Position());
        PlaceClickParticle();
        clickTarget = frame->Get<UiRect>();
    }

    if (!m_objTextBox)
        m_objTextBox = Instantiate(*m_objModelTextBox, objNewTutorial);
    m_objTextBox->SetActive(true);
    m_objTextBox->SetLocalScale(Vec3(1));
    // Only a starting place: CoTextDisplay moves the balloon off the frames once it knows the
    // words.
    m_objTextBox->SetLocalPosition(textBox);
    _targetTutorialAdviseText = m_objTextBox->GetInChildren<Label>();
    mBalloon = m_objTextBox;
    ShowContinueCue(false);

    if (!m_objClick)
        m_objClick = Instantiate(*m_objModelClick, objNewTutorial);
    // The marker shares its target's parent while its pivot and highlight are set, then goes back
    // under the overlay's root. Without a frame it stays under the root throughout.
    m_objClick->SetParent(clickTarget ? Ref<Object>(clickTarget->Owner().Parent()) : objNewTutorial);
    m_objClick->SetLocalScale(Vec3(1));
    m_objClick->SetActive(click);
    if (click)
    {
        const Ref<TutorialClick> marker = m_objClick->Get<TutorialClick>();
        marker->SetPivot(pivot);
        marker->SetHighlight(clickTarget);
        m_objClick->SetParent(objNewTutorial, true);
    }

    if (!m_objSkip)
    {
        m_objSkip = Instantiate(*m_objModelSkip, objNewTutorial);
        // Subscribed only when the button is made. The button is reused by later steps, and
        // subscribing at each layout would run the skip several times for one touch.
        m_objSkip->Get<Button>()->Clicked.Subscribe(this, [this] { OnClickSkip(); });
    }
    m_objSkip->SetLocalScale(Vec3(1));
    m_objSkip->SetActive(IsSkipBtnEnable(target));
    // TutorialInitNew has just emptied the skip's subjects, so only the frames count here. A step
    // that names subjects afterwards has the button placed again.
    PlaceSkipClearOfFrames();
}

void TutorialManager::PlaceSkipClearOfFrames()
{
    // The skip stands at the upper right; a frame there, such as on a window's close button, sends it to the lower
    // right. A step that keeps parts of its screen in sight also tries, before that, the free stretch of its window's
    // top bar, and the place below the corner's buttons, where the lobby leaves room.
    UiRect& skip = *m_objSkip->Get<UiRect>();
    std::vector<Rect> keepClear;
    for (const Ref<Object>& frame : m_listobjHighlight)
    {
        if (frame->IsActiveInScene())
            keepClear.push_back(frame->Get<UiRect>()->ScreenRect());
    }
    for (const Ref<UiRect>& subject : mSkipSubjects)
    {
        if (subject && subject->Owner().IsActiveInScene())
            keepClear.push_back(subject->ScreenRect());
    }
    // Really moves the button to the place and then tells whether it is clear there. A place that
    // fails needs no undoing, because the next try sets every value again.
    const auto placeAt = [&](Vec2 corner, Vec2 pivot, Vec2 at) {
        skip.SetAnchors(corner, corner);
        skip.SetPivot(pivot);
        skip.SetAnchoredPosition(at);
        skip.RebuildLayout();
        const Rect shown = skip.ScreenRect();
        // The comparisons are strict, so touching edges do not count as covering: a frame that
        // ends at x = 1100 leaves a button that starts at 1100 alone.
        return std::ranges::none_of(keepClear, [&](const Rect& kept) {
            return kept.Min.x < shown.Max.x && shown.Min.x < kept.Max.x && kept.Min.y < shown.Max.y &&
                   shown.Min.y < kept.Max.y;
        });
    };
    if (placeAt({1, 1}, {1, 1}, {-kSkipMargin, -kSkipMargin}))
        return;
    if (mSkipRoom && mSkipRoom->Owner().IsActiveInScene())
    {
        // At the stretch's end beside the counters, where the bar's own buttons would stand, if it holds the button.
        mSkipRoom->RebuildLayout();
        const Rect room = mSkipRoom->ScreenRect();
        const Vec2 at = objNewTutorial->Get<UiRect>()->ScreenToLocal({room.Max.x, room.Center().y});
        // The overlay's local units count from its centre, hence the anchors in the middle; the
        // pivot puts the button's right edge at the end of the stretch. The intersection equals
        // the button's own rectangle only if the button lies wholly inside the stretch.
        if (placeAt(Vec2(0.5f), {1, 0.5f}, at) && room.Intersection(skip.ScreenRect()) == skip.ScreenRect())
            return;
    }
    // Tried only for steps that named subjects; other steps go from the upper right corner
    // straight to the lower right.
    if (const Ref<Object> place = mSkipSubjects.empty() ? nullptr : Owner().Find(kSkipPlace))
    {
        UiRect& below = *place->Get<UiRect>();
        if (placeAt(below.AnchorMin(), below.Pivot(), below.AnchoredPosition()))
            return;
    }
    // The last resort is taken whether or not it is clear, so the button always ends up somewhere.
    placeAt({1, 0}, {1, 0}, {-kSkipMargin, kSkipMargin});
}

Routine TutorialManager::CoTextDisplay(std::vector<int> texts, bool waitForAnyKey)
{
    if (!_targetTutorialAdviseText)
        co_return;
    const Ref<Label> box = _targetTutorialAdviseText;
    for (const int id : texts)
    {
        const std::string text = StringTable::GetString(id);
        const int length = CharacterCount(text);
        ShowContinueCue(false);
        // The whole text is set first so that the balloon is measured and placed at its full size.
        // It then stays put while the words fill in, unless a subject moves.
        box->SetText(text);
        mBalloonWords = text;
        KeepBalloonClear();
        // Starts at no characters and includes the full length. The step is added at the end
        // because it depends on whether a touch was held during the pass.
        for (int shown = 0; shown <= length;)
        {
            const int stepSize = IsAnyKeyHeld() ? kFastTyping : 1;
            // Taking the flag clears it, so one request ends one call. It ends the remaining texts
            // of the call as well, and what has been typed stays.
            if (std::exchange(_skipTutorialAdvise, false))
                co_return;
            box->SetText(std::string(Prefix(text, shown)));
            co_await RealSeconds(kTypingSeconds);
            co_await Pause();
            // Checked after the pause, since the question asked during it may have been answered
            // with a skip.
            if (_skip)
                co_return;
            shown += stepSize;
        }
        // Fast typing can step past the end: with 12 characters it shows 0, 5 and 10 and then
        // leaves the loop, so the full text is set here.
        box->SetText(text);
        co_await Pause();
        // The particle points at the place to touch, so it stays hidden when a touch anywhere will
        // do.
        ShowClickParticle(!waitForAnyKey);
        if (waitForAnyKey)
        {
            ShowContinueCue(true);
            co_await WaitForAnyKey();
            ShowContinueCue(false);
        }
        else
            co_await RealSeconds(kAutoTextSeconds);
    }
}

Routine TutorialManager::WaitForNextStep()
{
    // Empty until the first particle, so that one plays at once instead of after a full interval.
    std::optional<float> lastPlaced;
    // A tap that comes while the question whether to skip shows waits for its answer: the next step would open its
    // window over the question, which could then be neither answered nor asked again.
    while (!(_toNextStep && !_pause) && !_skip)
    {
        const float now = Time::UnscaledNow();
        if (_showClickEffect && (!lastPlaced || now - *lastPlaced >= kParticleSeconds))
        {
            lastPlaced = now;
            PlaceClickParticle();
        }
        co_await NextFrame();
        FollowBalloonSubjects();
    }
    // Uses up the touch so that the next wait needs a new one. A touch that came before this wait
    // began has already ended the loop above without a frame passing.
    _toNextStep = false;
    // What the step opens next would cover a connection question that came up since the tap, and any request it
    // makes would queue behind the unanswered one.
    co_await While([] { return NetworkManager::Instance().IsAskingPlayer(); });
}

Routine TutorialManager::WaitForAnyKey()
{
    // While the skip's question shows, the loop stays inside Pause, so the touch that answers it
    // is not polled here until the question is gone.
    while (!IsAnyKeyHeld() && !_skip)
        co_await Pause();
}

Routine TutorialManager::Pause()
{
    // Waits a frame even when nothing is paused, so loops built on this routine never spin within
    // one frame.
    co_await NextFrame();
    FollowBalloonSubjects();
    while (_pause)
        co_await NextFrame();
}

Routine TutorialManager::WaitForSceneChange(std::string waitScene)
{
    // The overlay is hidden first so that it does not show over the change of scene. It comes back
    // without a step, since hiding turns the authored steps off; the caller lays out the next one.
    HideTutorial();
    if (Scenes::Active().Name() != waitScene)
    {
        GameInstance::Get()->ChangeSceneAsync(waitScene);
        co_await Until([waitScene] { return Scenes::Active().Name() == waitScene; });
    }
    ShowTutorial();
}

void TutorialManager::ShowTutorial()
{
    SetNewTutorial(true);
    Dimmer->SetActive(true);
    m_objDimm->SetActive(true);
    SkipButton->Owner().SetActive(true);
    _showClickEffect = true;
}

void TutorialManager::HideTutorial()
{
    SetNewTutorial(false);
    Dimmer->SetActive(false);
    m_objDimm->SetActive(false);
    SkipButton->Owner().SetActive(false);
    // Keeps WaitForNextStep from playing the particle again while the overlay is hidden.
    _showClickEffect = false;
    SetCurrentStep(-1);
}

void TutorialManager::MoveToMainLobby()
{
    LobbyOpeners::CloseSubMenu();
}

int TutorialManager::NextStageIndex(int current)
{
    bool isFound = false;
    for (const auto& stage : DataManager::Stages().Values())
    {
        if (isFound)
            return stage->ID;
        // True for just the pass after the match, which returns. With the IDs 101, 102 and 201 in
        // the table, 102 gives 201, while 201, as the last, and an unknown ID give 0.
        isFound = stage->ID == current;
    }
    return 0;
}

Vec3 TutorialManager::GetHighlightPosByDayOfWeek() const
{
    using Enumerations::DayOfWeek;
    // Wednesday to Friday share one place. The zero of the default, handed to SetCurrentStep,
    // leaves the frame where it was authored.
    switch (DataManager::UserData()->DailyDungeon.DayOfWeek)
    {
    case DayOfWeek::Sunday: return {492, -41, 0};
    case DayOfWeek::Monday: return {-491, -41, 0};
    case DayOfWeek::Tuesday: return {-227, -41, 0};
    case DayOfWeek::Wednesday:
    case DayOfWeek::Thursday:
    case DayOfWeek::Friday: return {4, -41, 0};
    case DayOfWeek::Saturday: return {248, -41, 0};
    default: return {0, 0, 0};
    }
}

void TutorialManager::OnInitializePotentialDrag(const PointerEvent& event)
{
    // One flag holds back all four drag events, so a drag is never passed on in part while it
    // keeps its value.
    if (!_blockDragInteraction && onInitializePotentialDrag.HasSubscribers())
        onInitializePotentialDrag(event);
}

void TutorialManager::OnBeginDrag(const PointerEvent& event)
{
    if (!_blockDragInteraction && onBeginDrag.HasSubscribers())
        onBeginDrag(event);
}

void TutorialManager::OnDrag(const PointerEvent& event)
{
    if (!_blockDragInteraction && onDrag.HasSubscribers())
        onDrag(event);
}

void TutorialManager::OnEndDrag(const PointerEvent& event)
{
    if (!_blockDragInteraction && onEndDrag.HasSubscribers())
        onEndDrag(event);
}
