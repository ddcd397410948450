#pragma once

#include <QString>

#include <vector>

namespace zepo {

/// A file "help/<number>-<name>.md" or "help/<name>.md", whose first line is "# Title".
struct HelpTopic {
    QString file;
    int number = 0;
    QString name;
    QString title;
    QString text;
};

/// The topic shown while no form is open.
inline constexpr int generalHelpId = 100;

/// The general topics first, then the others in the order of their titles.
std::vector<HelpTopic> readHelpTopics(const QString& folder);

/// The topic named like the form; else of the topics with its number the one whose name is most like the
/// form's; else the one whose name begins the form's; else the first. `topics` must not be empty.
const HelpTopic& topicFor(const std::vector<HelpTopic>& topics, const QString& formName, int helpId);

} // namespace zepo
