/*
 * Pins the bytes of battle messages and of recordings, then plays recordings back. The layout
 * tests compare hex text with what `Serialize` writes and read it back; the buffer tests cover
 * packed numbers, texts, pooling and partial receives. The replay tests record through a
 * `ReplayStream`, hand its bytes to a second read and let the battle clock decide which records
 * are due. The last test rebuilds a whole battle from its recording and compares how each fighter
 * ended.
 */
#include "battle/fighters/RemoteController.h"
#include "battle/model/recording/ReplayStream.h"
#include "engine/io/socket/MessageReader.h"
#include "engine/io/socket/MessageWriter.h"
#include "tests/support/game/BattleFixture.h"

#include <fmt/ranges.h>

using namespace MessageSocket;
using enum BattleSentenceType;
using testing::ElementsAre, testing::IsEmpty, testing::IsSupersetOf;

namespace
{
std::string Hex(Message& buffer)
{
    std::string text;
    for (const std::span<uint8_t> chunk : buffer.GetByteArray())
        text += fmt::format("{:02x}", fmt::join(chunk, ""));
    return text;
}

// Also reads the bytes back, and expects the same ones from what was read.
template <class Kind>
void ExpectLayout(int id, const Kind& message, std::string expected)
{
    // The trace is taken before the spaces are erased, so a failure shows the grouped text.
    SCOPED_TRACE(expected);
    std::erase(expected, ' ');
    EXPECT_EQ(Kind::MessageID, id);
    const MessageHandle written = Message::Pop();
    message.Serialize(*written);
    EXPECT_EQ(Hex(*written), expected);

    // The buffer has to be switched from writing to reading before `Deserialize` can start at its
    // front.
    written->FinishWriting();
    Kind read;
    read.Deserialize(*written);
    // Two hex digits make a byte, so this demands that reading used up the whole message and no
    // more.
    EXPECT_EQ(written->Position * 2, expected.size());
    const MessageHandle again = Message::Pop();
    read.Serialize(*again);
    EXPECT_EQ(Hex(*again), expected);
}

// As floats, 1 is 0000803f, 2 is 00000040, 90 is 0000b442 and 270 is 00008743.
TEST(BattleMessages, EveryKindHasItsIdAndItsLayout)
{
    const Vec3 place(1, 9, 2);
    const Vec3 east(3, 0, 0);
    const PlayableAnimation::AnimationEventInfo event{true, 4, 5, 6};

    ExpectLayout(36134, BattleSettingMessage{1, 2}, "0000803f 00000040");
    ExpectLayout(22164, BattleStartMessage{258}, "02010000");
    ExpectLayout(20411, BattleEndMessage{false, true}, "00 01");
    // Fighter and group ids take one byte: 263 is 0x107 and leaves 07.
    ExpectLayout(19542, BattleGroupAddMessage{263}, "07");
    // Only the first three parts of an event travel. The 6 has no bytes, and so is lost to the
    // reader.
    ExpectLayout(5767, ProjectileMessage{7, 8, 2, event}, "07 08 00000040 010405");
    // Without a target, the second byte is ff.
    ExpectLayout(48735, TargetMessage{7}, "07 ff");
    // Positions keep x and z only, so the height of 9 is dropped.
    ExpectLayout(8799, MoveMessage{7, place}, "07 0000803f 00000040");
    ExpectLayout(61765, TeleportMessage{7, place}, "07 0000803f 00000040");
    // The duration is written only when the flag is false, so a reader has to look at the flag
    // before it reads on.
    ExpectLayout(6405, CooldownMessage{true, 7, 9, 2}, "07 09000000 01");
    ExpectLayout(6405, CooldownMessage{false, 7, 9, 2}, "07 09000000 00 00000040");
    ExpectLayout(47656, ApproachMessage{7, 1}, "07 0000803f");
    ExpectLayout(44374, StunMessage{7, true}, "07 01");
    ExpectLayout(36010, FleeMessage{7, false, east}, "07 00");
    // A direction becomes an angle in degrees about the vertical axis: east is 90 and its opposite
    // 270. The length of 3 is lost, and a fighter that does not flee sends no angle.
    ExpectLayout(36010, FleeMessage{7, true, -east}, "07 01 00008743");
    ExpectLayout(12238, HideMessage{7, true}, "07 01");
    ExpectLayout(5151, AnimMessage{7, -2, Vec3(0)}, "07 feffffff 00000000");
    ExpectLayout(43565, SkillMessage{7, true, 9, 2, 1, east, place},
                 "07 01 09000000 00000040 0000803f 0000b442 0000803f 00000040");
    ExpectLayout(64967, BattleEffectMessage{7, 9, BattleEffectMessage::Type::Resisted}, "07 09000000 02");
    ExpectLayout(44585, HitEventMessage{7, 8, event}, "07 08 010405");

    DamageResult result{
        .AttackerID = 8, .Type = DamageInfo::Type::Reflect, .Amount = 2, .IsCritical = true, .IsPanetrated = true};
    ExpectLayout(57444, DamageResultMessage{7, result, 1}, "07 08 06 00 01000100 00000040 06 00 0000803f");
    // The byte before the final float tells whether an event follows: 00 alone, or 01 and then
    // 010405.
    result.EventInfo = event;
    result.IsDodged = true;
    ExpectLayout(57444, DamageResultMessage{7, result, 1}, "07 08 06 00 01010100 00000040 06 01010405 0000803f");

    SpawnMessage spawn{7, true, 9, 300, false, true, 1,    2,           place, {1, 0, 0, 0},
                       3, 4,    5, 6,   8,     {10}, {11}, {{12, 1, 2}}};
    const std::string tail = "0000803f 00000040 0000803f 00000040 00000000";
    // The message grows with its flags. A revival stops after the angle, a first spawn adds a
    // counted list of ids, and a soul adds its further numbers and two more lists. 300 takes two
    // bytes, low byte first, as 2c01.
    ExpectLayout(48579, spawn, "07 01 09000000 2c01 00 01" + tail);
    spawn.IsRevive = false;
    ExpectLayout(48579, spawn, "07 01 09000000 2c01 00 00" + tail + "01 0a000000");
    spawn.IsSoul = true;
    ExpectLayout(48579, spawn,
                 "07 01 09000000 2c01 01 00" + tail +
                     "01 0a000000 03 04000000 05000000 06000000 08000000 01 0b000000 01 0c000000 0000803f 00000040");
}

TEST(MessageBuffers, PackedNumbersChangeFormAtTheirBoundaries)
{
    // Up to 240 the byte is the number. From 241 to 2287 the excess over 240 is spread over the
    // lead byte and one more: 2287 leaves 2047, or 7ff, giving f1 + 7 = f8 and then ff. After f9
    // comes the excess over 2288 in two bytes, high byte first. From 67824 on, the lead byte only
    // tells how many bytes of the plain number follow, low byte first.
    const std::pair<uint64_t, const char*> cases[] = {
        {240, "f0"},       {241, "f101"},       {2287, "f8ff"},          {2288, "f90000"},
        {67823, "f9ffff"}, {67824, "faf00801"}, {1 << 24, "fb00000001"}, {~0ull, "ffffffffffffffffff"}};
    for (const auto& [value, bytes] : cases)
    {
        const MessageHandle buffer = Message::Pop();
        MessageWriter::WritePackedUInt64(*buffer, value);
        EXPECT_EQ(Hex(*buffer), bytes);
        buffer->FinishWriting();
        EXPECT_EQ(MessageReader::ReadPackedUInt64(*buffer), value);
    }

    const MessageHandle buffer = Message::Pop();
    // Signed numbers are folded so that small ones stay short: -1 becomes 1, 1 becomes 2, and
    // `INT32_MIN` becomes ffffffff, which needs the lead byte fb.
    MessageWriter::WriteVector3Int(*buffer, {-1, 1, INT32_MIN});
    EXPECT_EQ(Hex(*buffer), "0102fbffffffff");
    MessageWriter::WritePackedUInt64(*buffer, 1ull << 32);
    buffer->FinishWriting();
    EXPECT_EQ(MessageReader::ReadVector3Int(*buffer), glm::ivec3(-1, 1, INT32_MIN));
    // 1 << 32 is one more than 32 bits can hold, and the reader must refuse it rather than cut it
    // off.
    EXPECT_THROW(MessageReader::ReadPackedUInt32(*buffer), std::overflow_error);
}

TEST(MessageBuffers, TextsCrossChunksAndHaveALimit)
{
    const std::string longest(32767, 'x');
    const MessageHandle buffer = Message::Pop();
    MessageWriter::WriteString(*buffer, std::nullopt);
    MessageWriter::WriteString(*buffer, "");
    MessageWriter::WriteString(*buffer, "é");
    // The two length bytes hold the byte count plus one, which leaves 0 for a missing text. An
    // empty text is 0100, and "é" has two UTF-8 bytes, hence 0300.
    EXPECT_EQ(Hex(*buffer), "000001000300c3a9");
    MessageWriter::WriteString(*buffer, longest);
    // A refused text must leave nothing in the buffer, because the bytes written next are read
    // straight after `longest`.
    EXPECT_THROW(MessageWriter::WriteString(*buffer, longest + 'x'), std::out_of_range);
    // A text made by hand: length 2 means one byte, and C3 opens a two-byte UTF-8 character that
    // never ends.
    MessageWriter::WriteUInt16(*buffer, 2);
    MessageWriter::WriteByte(*buffer, 0xC3);

    buffer->FinishWriting();
    EXPECT_EQ(MessageReader::ReadString(*buffer), std::nullopt);
    EXPECT_EQ(MessageReader::ReadString(*buffer), "");
    EXPECT_EQ(MessageReader::ReadString(*buffer), "é");
    EXPECT_EQ(MessageReader::ReadString(*buffer), longest);
    EXPECT_THROW(MessageReader::ReadString(*buffer), std::invalid_argument);
}

TEST(MessageBuffers, TheLastHolderReturnsABufferClearedToThePool)
{
    MessageHandle first = Message::Pop();
    const Message* const address = &*first;
    // Filling the first 256 bytes exactly already adds a second chunk.
    first->WriteBytes(std::vector<uint8_t>(256), 0, 256);
    EXPECT_EQ(first->Capacity(), 512);

    MessageHandle second = first;
    first = {};
    // `second` still holds the buffer, so the pool has to give out a different one. `other` stays
    // alive to the end, so it cannot be the one that comes back below.
    const MessageHandle other = Message::Pop();
    EXPECT_NE(&*other, address);
    second = {};
    const MessageHandle reused = Message::Pop();
    EXPECT_EQ(&*reused, address);
    EXPECT_EQ(reused->Position, 0);
    EXPECT_EQ(reused->Capacity(), 256);
}

TEST(MessageBuffers, AReceiveGoesOnWhereEachPartialOneEnded)
{
    const MessageHandle buffer = Message::Pop();
    Message::BufferList ranges;
    buffer->BindToArgsReceive(ranges, 600);
    // These are running totals, not the size of each receive. 600 bytes span three chunks of 256:
    // a total of 256 ends right on a chunk's edge, and the step to 520 goes past the whole second
    // chunk, leaving 80 bytes.
    for (const size_t received : {100, 150, 256, 520, 590})
    {
        Message::AdvanceRecevedOffset(ranges, 3, received);
        EXPECT_EQ(ranges.front().data(), &buffer->ByteAtIndex(received));
        EXPECT_EQ(std::ranges::distance(ranges | std::views::join), 600 - received);
    }
}

class Replays : public BattleFixture
{
protected:
    // The ids of the records that are due.
    std::vector<int> ReadDue()
    {
        std::vector<int> ids;
        // Each record opens with its message id as a plain 32-bit number, which has to be read
        // before the body.
        for (MessageHandle record; Stream.TryReadMessage(record);)
            ids.push_back(MessageReader::ReadInt32(*record));
        return ids;
    }

    // Five messages go in, but three records come out: the empty buffer leaves none, and the
    // message written after `Flush` is not in the bytes. Exchanging the stream leaves a fresh one
    // for `Play`.
    std::vector<uint8_t> RecordThree()
    {
        Stream.SetGroup(*Battle);
        Stream.StartWrite();
        Stream.WriteMessage(BattleStartMessage{1});
        Battle->SetIsInBattle(true);
        Battle->BattleTime = 2;
        Stream.WriteMessage(StunMessage{7, true});
        Stream.WriteMessage(Message::Pop());
        Stream.WriteMessage(HideMessage{7, true});
        Stream.Flush();
        Stream.WriteMessage(BattleEndMessage{});
        return std::exchange(Stream, {}).GetByteArray();
    }

    void Play(std::vector<uint8_t> bytes, float time)
    {
        Stream.SetGroup(*Battle);
        Stream.StartRead(std::move(bytes));
        Battle->BattleTime = time;
    }

    ReplayStream Stream;
};

TEST_F(Replays, RecordsComeOutInOrderOnceTheClockHasPassedThem)
{
    const std::vector<uint8_t> bytes = RecordThree();
    // A record is a two-byte length, a float time, the id and the body. The first has length 12
    // and time -1, as the battle had not begun; the other two have length 10 and time 2. That
    // makes 14, 12 and 12 bytes.
    EXPECT_EQ(fmt::format("{:02x}", fmt::join(bytes, "")), "0c00000080bf9456000001000000"
                                                           "0a000000004056ad00000701"
                                                           "0a0000000040ce2f00000701");
    Play(bytes, 0);
    EXPECT_THAT(ReadDue(), ElementsAre(BattleStartMessage::MessageID));
    // The clock must be past a record's time. At exactly 2 the records stamped 2 still wait, while
    // the one stamped -1 was due at 0.
    Battle->BattleTime = 2;
    EXPECT_THAT(ReadDue(), IsEmpty());
    Battle->BattleTime = 2.01f;
    EXPECT_THAT(ReadDue(), ElementsAre(StunMessage::MessageID, HideMessage::MessageID));
}

TEST_F(Replays, AStreamCutInsideARecordIsAnError)
{
    const std::vector<uint8_t> bytes = RecordThree();
    for (size_t length = 1; length < bytes.size(); ++length)
    {
        Play({bytes.begin(), bytes.begin() + length}, 10);
        // The first record ends at 14 and the second at 14 + 12 = 26. Only there does a cut leave
        // whole records.
        if (length == 14 || length == 26)
            EXPECT_NO_THROW(ReadDue());
        else
            EXPECT_THROW(ReadDue(), EndOfStreamError) << length;
    }

    // A whole record that is too short for its kind.
    Play({9, 0, 0, 0, 0, 0, 0x56, 0xAD, 0, 0, 7}, 10);
    MessageHandle record;
    // The length of 9 matches the bytes, so the stream hands the record out. The error comes only
    // when the body, which has the fighter but no flag, is read.
    ASSERT_TRUE(Stream.TryReadMessage(record));
    MessageReader::ReadInt32(*record);
    EXPECT_THROW(StunMessage::HandleMessage(*Battle, *record), EndOfStreamError);
}

TEST_F(Replays, ALiveBattleRecordsItsCourse)
{
    const auto recording = MakeShared<ReplayStream>();
    recording->SetGroup(*Battle);
    recording->StartWrite();
    // Attached before the souls are added, so that their spawns are recorded too.
    Battle->Stream = recording;
    AddSoul(kPlayer, {.Fights = true});
    AddSoul(kEnemy).SetHp(1);
    StartBattle();
    RunSeconds(4);

    Play(recording->GetByteArray(), 100);
    EXPECT_THAT(ReadDue(),
                IsSupersetOf({SpawnMessage::MessageID, BattleStartMessage::MessageID, TargetMessage::MessageID,
                              SkillMessage::MessageID, DamageResultMessage::MessageID}));
}

// How a fighter stood at the end, and what it dealt, took and healed.
struct Standing
{
    float Hp;
    bool Dead;
    // Alive and on the field.
    bool Shown;
    float Dealt;
    float Taken;
    float Healed;

    // Floats are compared exactly, so a replay has to arrive at the very same numbers.
    bool operator==(const Standing&) const = default;
};

std::map<int, Standing> StandingsOf(const BattleGroup& battle)
{
    // The live and the replayed fighters are matched by `BattleID`, which spawn messages carry.
    std::map<int, Standing> standings;
    for (const FighterRef& fighter : battle.AllFighters())
    {
        const int id = fighter->BattleID;
        standings[id] = {fighter->CurrentHp,
                         fighter->IsDead(),
                         !fighter->IsDead() && fighter->Owner().IsActive(),
                         ValueOr(battle.HitDamageAmount, id),
                         ValueOr(battle.ReceiveDamageAmount, id),
                         ValueOr(battle.HitHealAmount, id)};
    }
    return standings;
}

// A fighter that rises again after its fall, whether its revival was pending as it fell or came inside its own death,
// is played back to the end that it had, with all that it dealt, took and healed after it rose, and a monster that
// rises does not fade away.
TEST_F(Replays, ARevivedFighterIsPlayedBackWithWhatItDidAfterItRose)
{
    const Sentences revivesItself{{PASSIVE_REVIVE_SELF, {0.5f}}};
    for (const std::string kind : {"soul", "monster", "comrade"})
    {
        SCOPED_TRACE(kind);
        NewBattle();
        const auto recording = MakeShared<ReplayStream>();
        recording->SetGroup(*Battle);
        recording->StartWrite();
        Battle->Stream = recording;
        SoulController& enemy = AddSoul(kEnemy);
        BattleControllerBase* risen = nullptr;
        if (kind == "soul")
            risen = &AddSoul(kPlayer, {.Passive = revivesItself});
        else if (kind == "monster")
            risen = &AddMonster(kPlayer, AddMonsterRow(revivesItself));
        else
        {
            // Its death is avenged on the martyr, whose own death brings it back before it has left.
            risen = &AddSoul(kPlayer, {.Passive = {{PASSIVE_DEATH_REFLECT_DAMAGE, {100}}}});
            AddSoul(kPlayer, {.Passive = {{PASSIVE_REVIVE_DEAD_ALLY, {0.5f}}}});
        }
        StartBattle();
        // The last controller is the martyr, added after the other. As the killer it is the one
        // that the reflected damage strikes.
        if (kind == "comrade")
            Kill(*Battle->GetGroup(kPlayer).Controllers.back(), *risen);
        else
            Kill(enemy, *risen);
        RunSeconds(3);
        ASSERT_FALSE(risen->IsDead());
        // These amounts come after the rise, so they are missing from the replay's totals if the
        // revived fighter is not tracked.
        Deal(enemy, *risen, 100);
        Deal(*risen, enemy, 40);
        Deal(*risen, *risen, 30, Kind::Heal);
        RunSeconds(3);
        const std::map<int, Standing> live = StandingsOf(*Battle);
        const float seconds = Battle->BattleTime;

        // The live fighters go with the old battle, so their standings and the end time were
        // copied first. `Play` comes after this because it binds the stream to the current battle.
        NewBattle();
        Battle->IsRemote = true;
        Play(recording->GetByteArray(), 0);
        // Records of other kinds are read and skipped. The start message is handed to the battle
        // itself, so it needs a wrapper with the same signature.
        const std::map<int, void (*)(BattleGroup&, Message&)> handlers{
            {SpawnMessage::MessageID, &SpawnMessage::HandleMessage},
            {BattleGroupAddMessage::MessageID, &BattleGroupAddMessage::HandleMessage},
            {DamageResultMessage::MessageID, &DamageResultMessage::HandleMessage},
            {BattleStartMessage::MessageID, [](BattleGroup& battle, Message& buffer) {
                 BattleStartMessage start;
                 start.Deserialize(buffer);
                 battle.HandleMessage(start);
             }}};
        // Records fall due only once the clock is past them, so the replay runs a little beyond
        // the live end to catch those from the last frame.
        while (Battle->BattleTime <= seconds + 0.1f)
        {
            for (MessageHandle record; Stream.TryReadMessage(record);)
            {
                if (const auto handler = handlers.find(MessageReader::ReadInt32(*record)); handler != handlers.end())
                    handler->second(*Battle, *record);
            }
            RunFrames();
        }
        EXPECT_EQ(StandingsOf(*Battle), live);
    }
}
} // namespace
