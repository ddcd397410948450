/*
 * Reads the help files into a sorted list and picks from it the topic that suits a form best.
 */
#include "menu/help_topics.h"

#include "platform/value.h"

#include <QDir>
#include <QRegularExpression>

namespace zepo {
namespace {

HelpTopic readTopic(const QFileInfo& info)
{
    // "12-sklad.md" gives the number 12 and the name "sklad"; without a number the capture is
    // empty and toInt makes it 0.
    static const QRegularExpression pattern(R"(^(?:(\d+)-)?(.*)\.md$)");
    const QRegularExpressionMatch parts = pattern.match(info.fileName());
    QFile file(info.filePath());
    // A file that cannot be read still becomes a topic, with empty title and text.
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    return {info.fileName(), parts.captured(1).toInt(), parts.captured(2),
            text.section('\n', 0, 0).remove('#').trimmed(), text};
}

qsizetype commonBeginning(const QString& a, const QString& b)
{
    return std::ranges::mismatch(a, b).in1 - a.begin();
}

} // namespace

std::vector<HelpTopic> readHelpTopics(const QString& folder)
{
    std::vector<HelpTopic> topics;
    for (const QFileInfo& info : QDir(folder).entryInfoList({"*.md"}, QDir::Files))
        topics.push_back(readTopic(info));

    const auto rank = [](const HelpTopic& topic) {
        return topic.number != generalHelpId ? 2 : topic.name == "zepo" ? 0 : 1;
    };
    std::ranges::sort(topics, [&](const HelpTopic& a, const HelpTopic& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : compare(Value(a.title), Value(b.title)) < 0;
    });
    return topics;
}

const HelpTopic& topicFor(const std::vector<HelpTopic>& topics, const QString& formName, int helpId)
{
    // The tuples compare from left to right, and of equal ones max_element returns the first. The
    // length counts only for numbered or related topics, so a chance likeness decides nothing. The
    // result refers into `topics`, which must outlive it.
    return *std::ranges::max_element(topics, {}, [&](const HelpTopic& topic) {
        const bool numbered = topic.number == helpId && helpId != generalHelpId;
        const bool related = formName.startsWith(topic.name + '_');
        return std::tuple(topic.name == formName, numbered, related,
                          numbered || related ? commonBeginning(topic.name, formName) : 0);
    });
}

} // namespace zepo
