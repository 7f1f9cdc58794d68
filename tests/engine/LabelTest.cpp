/*
 * Checks when a label shapes its text again, where that text comes from and how it fits its box.
 * Labels are built from markup templates. The shaping tests run frames, ask each label for its
 * line count so that pending work gets done, and then read how far the global shape counter has
 * moved. The string source, the interface direction and the counter are shared by the labels, so a
 * test that changes the direction has to set it back.
 */
#include "engine/ui/Label.h"
#include "engine/scene/Template.h"
#include "tests/support/Frames.h"

#include <gmock/gmock.h>

namespace
{
// The source reads this at each call, so a test changes the served text by assigning here and then
// refreshing the labels.
std::string sGreeting = "Hello";

void ServeOneString()
{
    // The first function tells whether an id exists, the second gives its text. Only 7 exists.
    Label::SetStringSource({[](int id) { return id == 7; }, [](int) { return sGreeting; }});
}
} // namespace

TEST(Label, OnlyAChangedTextIsShapedAgain)
{
    const Ref<Object> root =
        Template::FromText("t", R"(<Object><Label repeat="20" literal="Label $index"/></Object>)")->Instantiate();
    const std::vector<Ref<Label>> labels = root->GetAllInChildren<Label>();
    // The lambda keeps the counter's last value between calls, so each call returns what was
    // shaped since the one before. The first counts from 0 and may include earlier work, hence the
    // lower bound of 20 below.
    auto countShaped = [&, before = 0]() mutable {
        RunFrames();
        for (const Ref<Label>& label : labels)
            label->LineCount();
        return ShapedText::ShapeCount() - std::exchange(before, ShapedText::ShapeCount());
    };
    EXPECT_GE(countShaped(), 20);
    EXPECT_EQ(countShaped(), 0);

    const float width = labels[3]->GetRect().Width();
    labels[3]->SetText("A much longer label");
    // $index counts from 0, so this label already reads "Label 4" and setting it again changes
    // nothing.
    labels[4]->SetText("Label 4");
    labels[5]->SetFontSize(40);
    labels[6]->GetRect().SetWidth(30);
    labels[7]->NotifyMembersChanged();
    // Only the new text in labels[3] costs a shaping. A font size, a narrower box and a change
    // notice reuse the shaped text, though the narrow label is still broken into lines anew.
    EXPECT_EQ(countShaped(), 1);
    EXPECT_GT(labels[3]->GetRect().Width(), width);
    EXPECT_GT(labels[6]->LineCount(), 1);
}

// The cells of a list show the same words over and over: a text is shaped once for every label that sets it the same
// way, and again for a label that reads it otherwise, or once the interface has turned its direction.
TEST(Label, LabelsThatShowATextAlikeShareItsShaping)
{
    const std::string sentence = "Marina 2 انضمت";
    const Ref<Object> root = Template::FromText("t", fmt::format(R"(<Object><Label repeat="8" literal="{0}"/>
        <Label name="Bold" literal="{0}" bold="true"/><Label name="Plain" literal="{0}" tags="false"/></Object>)",
                                                                 sentence))
                                 ->Instantiate();
    const std::vector<Ref<Label>> labels = root->GetAllInChildren<Label>();
    auto countShaped = [&, before = 0]() mutable {
        RunFrames();
        for (const Ref<Label>& label : labels)
            label->LineCount();
        return ShapedText::ShapeCount() - std::exchange(before, ShapedText::ShapeCount());
    };
    const auto nameStandsRight = [&](Label& label) {
        // The offset is counted in bytes. Only ASCII precedes the Arabic word, so it is 9. The
        // name stands right when the caret before "Marina" has the larger x, as in a line that
        // runs from right to left.
        return label.CaretAt(0).Position.x > label.CaretAt(static_cast<int>(sentence.find("انضمت"))).Position.x;
    };
    EXPECT_EQ(countShaped(), 3) << "once alike, once bold, once without tags";
    labels[0]->SetText("Elsewhere");
    labels[0]->SetText(sentence);
    // "Elsewhere" is replaced before anything measures or draws it, so it is never shaped, and the
    // sentence is found already shaped.
    EXPECT_EQ(countShaped(), 0);
    EXPECT_FALSE(nameStandsRight(*labels[0]));

    ShapedText::SetInterfaceRightToLeft(true);
    Label::RefreshAll(nullptr);
    // Direction is part of the shaping, so the three variants are each shaped once more.
    EXPECT_EQ(countShaped(), 3);
    for (const Ref<Label>& label : labels)
        EXPECT_TRUE(nameStandsRight(*label));
    // The direction holds for the whole process and would otherwise carry over to later tests.
    ShapedText::SetInterfaceRightToLeft(false);
}

TEST(Label, AStringIdFollowsItsSourceUntilCodeSetsAText)
{
    // The source must be in place first, since a template with an unknown id is refused, as the
    // end of this test shows.
    ServeOneString();
    const auto source = Template::FromText("t", R"(<Label text="7"/>)");
    const Ref<Label> shown = source->Instantiate<Label>(), hidden = source->Instantiate<Label>();
    const Ref<Label> overwritten = source->Instantiate<Label>();
    const float width = std::max(shown->GetRect().Width(), hidden->GetRect().Width());
    hidden->Owner().SetActive(false);
    overwritten->SetText("<b>Mine");

    sGreeting = "Good evening";
    Label::RefreshAll(nullptr);
    // The label was inactive during the refresh, so it has to pick up the new string when it
    // becomes active.
    hidden->Owner().SetActive(true);
    EXPECT_GT(shown->GetRect().Width(), width);
    EXPECT_GT(hidden->GetRect().Width(), width);
    // SetText cuts the tie to the string id, so the refresh leaves this label alone.
    EXPECT_EQ(overwritten->VisibleText(), "Mine");

    EXPECT_THAT([] { Template::FromText("t", R"(<Label text="8"/>)")->Prototype(); },
                testing::ThrowsMessage<AssetError>(testing::HasSubstr("there is no string 8")));
}

// A monster's name breaks between its words onto a second line, and shrinks on one line where a word alone is wider
// than its box: its row makes room for the lines it is drawn in.
TEST(Label, AWrappingLabelThatShrinksIsAsTallAsTheLinesItIsDrawnIn)
{
    const Ref<Label> label =
        Template::FromText("t", R"(<Label literal="Frostwing" fontSize="20" minFontSize="8" wrap="true"/>)")
            ->Instantiate<Label>();
    const float oneLine = label->PreferredHeight(1000);
    // Three quarters of the width would need a font of about 15 instead of 20, well above the
    // minimum of 8, so the single word can shrink to fit and its line gets lower.
    const float narrow = label->PreferredWidth() * 0.75f;
    EXPECT_LT(label->PreferredHeight(narrow), oneLine);
    label->GetRect().SetWidth(narrow);
    label->GetRect().SetHeight(label->PreferredHeight(narrow));
    EXPECT_EQ(label->LineCount(), 1);

    label->SetText("Frost wing");
    // With a space to break at, the text takes a second line instead of shrinking, so its height
    // is well over that of one line.
    EXPECT_GT(label->PreferredHeight(label->PreferredWidth() * 0.75f), 1.5f * oneLine);
}
