/*
 * Checks that redukcememo leaves one blank line between paragraphs, keeps indentation and splits
 * words longer than the width.
 */
#include "programy/documents/printed_text.h"

namespace zepo {
namespace {

TEST(Redukcememo, ReducesBlankLinesAndBreaksLongOnes)
{
    EXPECT_EQ(redukcememo("\n\nDobrý den,  \n\n \n\n  fakturujeme:\n\n"), "Dobrý den,\n\n  fakturujeme:");
    EXPECT_EQ(redukcememo("jedna dvě tři\nnejdelšíslovo", 9), "jedna dvě\ntři\nnejdelšís\nlovo");
    EXPECT_EQ(redukcememo(" \n"), "");
}

} // namespace
} // namespace zepo
