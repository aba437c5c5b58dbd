// What the ordinary tests do with a fuzz target. Worth most under the sanitizers.

#include <fuzz/FuzzTarget.h>
#include <support/Test.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace tavorin::fuzz {
namespace {

/// From a copy of the exact size: a QByteArray's spare room would hide a read just past the end.
void replay(const QByteArray &input)
{
    consume(std::vector<std::uint8_t>(input.begin(), input.end()));
}

// Makes one random change in place. RemoveByte and Truncate can leave nothing, so a later call may
// meet an empty input, for which the modulo below would divide by zero.
void damage(QByteArray &input, std::minstd_rand &random)
{
    enum Damage { FlipBit, SetExtremeByte, SetAnyByte, RemoveByte, InsertByte, Truncate, DamageCount };
    constexpr std::array kExtremes = {'\x00', '\x01', '\x7F', '\x80', '\xFF'};

    if (input.isEmpty())
        return;
    const int at = int(random() % input.size());
    switch (random() % DamageCount) {
    case FlipBit:
        // The remainder is taken before the shift, so the shift is 0 to 7. With 5 the mask is 32,
        // and 'a' (0x61) becomes 'A' (0x41).
        input[at] = char(input.at(at) ^ (1 << random() % CHAR_BIT));
        break;
    case SetExtremeByte:
        input[at] = kExtremes[random() % kExtremes.size()];
        break;
    case SetAnyByte:
        input[at] = char(random());
        break;
    case RemoveByte:
        input.remove(at, 1);
        break;
    case InsertByte:
        input.insert(at, char(random()));
        break;
    case Truncate:
        input.truncate(at);
        break;
    }
}

TEST(Replay, KeptInputsAndDamagedSeedsEndCleanly)
{
    constexpr int kRounds = 3000;
    constexpr int kMostDamages = 3;

    // The macro has to be a string literal, as it is joined to the path at compile time and gives
    // each target a folder of its own.
    const test::FileTree kept = test::readTree(test::sourcePath("tests/fuzz/kept/" TAVORIN_FUZZ_TARGET));
    for (auto input = kept.begin(); input != kept.end(); ++input) {
        SCOPED_TRACE(input.key());
        replay(input.value());
    }

    const QList<QByteArray> valid = seeds();
    ASSERT_FALSE(valid.isEmpty());
    std::ranges::for_each(valid, replay);

    // Seeded with its fixed default, so a failing round comes back in the next run.
    std::minstd_rand random;
    // Ends at the first failing round instead of piling up reports from later ones.
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        // Goes through the seeds in turn. The copy detaches when it is changed, so the seed stays
        // whole for later rounds.
        QByteArray input = valid[round % valid.size()];
        for (int damages = 1 + int(random() % kMostDamages); damages > 0; --damages)
            damage(input, random);
        replay(input);
    }
}

} // namespace
} // namespace tavorin::fuzz
