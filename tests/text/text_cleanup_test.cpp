// The text pane's clean-up operations.
#include "text/text_cleanup.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

// The two line-related operations differ in what they keep. RemoveTabsAndOuterBlanks also strips
// control characters such as \x01 at a line's ends, but a line that becomes empty stays as an
// empty line. RemoveEmptyLines keeps lines holding a blank or a TAB, yet drops the final line
// break along with the empty lines.
TEST(TextCleanup, EachOperationChangesOnlyWhatItNames) {
    const struct {
        const char* name;
        QString (*operation)(const QString&);
        QString text;
        QString expected;
    } cases[] = {
        {"full-width digits", FullWidthDigitsToHalfWidth, "口座０１２３４５６７８９番",
         "口座0123456789番"},
        {"full-width minus, letters and blank stay", FullWidthDigitsToHalfWidth, "－ＡＢ　１",
         "－ＡＢ　1"},
        {"TABs removed, not replaced", RemoveTabsAndOuterBlanks, "\tword\tword", "wordword"},
        {"blanks at both ends, lines kept", RemoveTabsAndOuterBlanks, "  a b  \n\t \n\x01x\x1f\n",
         "a b\n\nx\n"},
        {"full-width blank stays", RemoveTabsAndOuterBlanks, "　全角　 ", "　全角　"},
        {"only lines of length zero go", RemoveEmptyLines, "word\n\n \n\t\nword\n",
         "word\n \n\t\nword"},
        {"half- and full-width thousands commas", RemoveCommas, "1,000\n２，５００円, 様",
         "1000\n２５００円 様"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.operation(c.text), c.expected);
    }
}

}  // namespace
}  // namespace zelvora
