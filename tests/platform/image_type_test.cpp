/*
 * Checks that a JPEG is decoded only while it holds at most mostJpegScans scans, by counting the
 * scans of built files and then reading each with and without a named format.
 */
#include "platform/image_type.h"
#include "tests/support/pictures.h"

#include <gtest/gtest.h>

namespace zepo {
namespace {

TEST(Pictures, AJpegOfThousandsOfScansIsNotDecoded)
{
    const QByteArray baseline = jpegFile();
    // An application segment may hold the bytes of a scan's marker; they are no scan.
    const QByteArray withSegment =
        baseline.left(2) + QByteArray("\xFF\xE1\x00\x06\xFF\xDA\xFF\xDA", 8) + baseline.mid(2);
    // The builder adds ten scans to the number asked for, so 5000 gives 5010; asking for
    // mostJpegScans - 10 lands on the bound, and one more passes it.
    const struct {
        const char* what;
        QByteArray file;
        int scans;
        bool shown;
    } cases[] = {
        {"baseline", baseline, 1, true},
        {"segment", withSegment, 1, true},
        {"progressive", jpegFile(true), 10, true},
        {"at the bound", jpegOfManyScans(mostJpegScans - 10), mostJpegScans, true},
        {"beyond", jpegOfManyScans(mostJpegScans - 9), mostJpegScans + 1, false},
        {"thousands", jpegOfManyScans(5000), 5010, false},
    };
    for (const auto& [what, file, scans, shown] : cases) {
        EXPECT_EQ(jpegScans(file), scans) << what;
        EXPECT_EQ(readPicture(file).isNull(), !shown) << what;
        EXPECT_EQ(readPicture(file, "jpg").isNull(), !shown) << what;
    }
}

} // namespace
} // namespace zepo
