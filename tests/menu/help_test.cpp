/*
 * Checks how the help finds the topic for a form, whether the shipped topics are well formed, and
 * how the help window shows them. The search runs on a small made-up list, while the other tests
 * read the real help texts, so a change in those texts can make them fail.
 */
#include "menu/help_window.h"
#include "platform/shipped.h"
#include "tests/menu/shell_fixture.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextList>

namespace zepo {
namespace {

TEST(Help, FindsAFormsTopicByNameThenByNumber)
{
    // Two topics share the number 138, so the number alone would give "logevent" for
    // uzivatel_edit. The number 100 belongs to the general topic and must not win over a topic
    // that fits by name: zbozi_sk_edit gets zbozi_sk, while msgbox, which fits none, gets zepo.
    const std::vector<HelpTopic> topics{
        {.number = 100, .name = "zepo"},      {.number = 138, .name = "logevent"},
        {.number = 138, .name = "uzivatele"}, {.number = 177, .name = "zbozi"},
        {.number = 0, .name = "zbozi_sk"},    {.number = 164, .name = "sablony"}};
    const std::vector<std::tuple<QString, int, QString>> cases{
        {"logevent", 138, "logevent"},     {"uzivatel_edit", 138, "uzivatele"},
        {"zbozi_sablony", 164, "sablony"}, {"zbozi_sk_edit", 100, "zbozi_sk"},
        {"msgbox", 100, "zepo"},           {"", 100, "zepo"},
    };
    for (const auto& [form, helpId, expected] : cases)
        EXPECT_EQ(topicFor(topics, form, helpId).name, expected) << qPrintable(form);
}

TEST(Help, EveryTopicHasATitleAndItsLinksLeadSomewhere)
{
    // Captures the file name of a link, without the part after "#". A target with a colon, such as
    // a web address, does not match, nor does a link within the same page, which starts with "#".
    const QRegularExpression link(R"(\]\(([^):#]+)[)#])");
    for (const HelpTopic& topic : readHelpTopics(shippedPath("help"))) {
        EXPECT_TRUE(topic.text.startsWith("# ")) << qPrintable(topic.file);
        for (const auto& match : link.globalMatch(topic.text)) {
            EXPECT_TRUE(QFile::exists(shippedPath("help/" + match.captured(1))))
                << qPrintable(topic.file) << " links to " << qPrintable(match.captured(1));
        }
    }
}

TEST(Help, F1OpensTheWelcomeWhileNoFormIsOpen)
{
    Shell shell;
    shell.user.press("F1");
    const auto& help = shell.find<HelpWindow>("napoveda");
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.findChild<QTextBrowser*>()->toPlainText().startsWith("Vítejte v programu ZEPO"));
}

TEST(Help, ListItemsLieCloseAndTheTextAfterAListKeepsItsDistance)
{
    Shell shell;
    HelpWindow help(nullptr);
    help.showTopicFor("banka_edit", 104);
    const QTextDocument& text = *help.findChild<QTextBrowser*>()->document();
    std::vector<qreal> withinList, endingList;
    // A list item followed by another counts as inside the list. One followed by plain text, or by
    // the end of the document, closes it.
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            (block.next().textList() ? withinList : endingList).push_back(block.blockFormat().bottomMargin());
    }
    // Each holds for an empty list too, so both kinds of item must have been found for the margins
    // to mean anything.
    ASSERT_FALSE(withinList.empty());
    ASSERT_FALSE(endingList.empty());
    EXPECT_THAT(withinList, testing::Each(3));
    EXPECT_THAT(endingList, testing::Each(7));
}

} // namespace
} // namespace zepo
