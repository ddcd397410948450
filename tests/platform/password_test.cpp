/*
 * Checks that hashing one password twice gives different Argon2id texts, and that verifying tells
 * passwords apart.
 */
#include "platform/password.h"

namespace zepo {
namespace {

TEST(Password, IsSaltedAndMatchesOnlyItself)
{
    const QString stored = edheslo::hash("Tajné");

    EXPECT_TRUE(stored.startsWith("$argon2id$"));
    EXPECT_NE(stored, edheslo::hash("Tajné"));
    // Spaces at the end are ignored, the case of a letter is not.
    EXPECT_TRUE(edheslo::verify("Tajné  ", stored));
    EXPECT_FALSE(edheslo::verify("tajné", stored));
    EXPECT_FALSE(edheslo::verify("", ""));
    EXPECT_TRUE(edheslo::verify("", edheslo::hash("")));
}

} // namespace
} // namespace zepo
