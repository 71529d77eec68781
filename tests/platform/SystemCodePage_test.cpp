// Texts in the system's code page: how many bytes a text takes in each code page, where a text is
// cut to fit a field (never inside a character), and which characters are left out.

#include "platform/SystemCodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemCodePage, TextsCutToTheirFieldAtWholeCharacters) {
    struct Case {
        const char* name;
        const char* text;  // UTF-8
        int maxBytes;
        bool chinese;
        QByteArray bytes;
        bool fits;
    };
    const Case cases[] = {
        {"ASCII", "CALL", 6, false, "CALL", true},
        {"ASCII cut", "CHANNEL", 6, false, "CHANNE", false},
        {"Western letters, one byte each", "\xc3\xa9t\xc3\xa9", 6, false, "\xE9t\xE9", true},
        {"Chinese, two bytes each", "\xe4\xb8\xad\xe6\x96\x87", 6, true, "\xD6\xD0\xCE\xC4", true},
        {"Chinese, never cut inside a character", "A\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97", 6, true,
         "A\xD6\xD0\xCE\xC4", false},
        {"Chinese in the Western page is left out",
         "A\xe4\xb8\xad"
         "B",
         6, false, "AB", false},
        {"a letter of no page is left out",
         "A\xd7\x90"
         "B",
         6, true, "AB", false},
        {"the euro sign", "\xe2\x82\xac", 1, false, "\x80", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(EncodeSystemTextWithin(text, c.maxBytes, c.chinese), c.bytes);
        EXPECT_EQ(FitsSystemCodePage(text, c.maxBytes, c.chinese), c.fits);
    }
}

}  // namespace
