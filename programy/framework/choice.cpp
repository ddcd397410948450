/*
 * Builds the lists of choices that controls offer and finds a value's place in such a list.
 */
#include "programy/framework/choice.h"

namespace zepo {

Choices numbered(const QStringList& texts)
{
    // The size is read before the element is added, so the first text gets 1 and the second 2.
    Choices choices;
    for (const QString& text : texts)
        choices.push_back({int(choices.size()) + 1, text});
    return choices;
}

Choices verbatim(const QStringList& texts)
{
    Choices choices;
    for (const QString& text : texts)
        choices.push_back({text, text});
    return choices;
}

Choices choicesOf(const Records& records, const AnyField& value, const Field<QString>& text)
{
    Choices choices;
    for (const Record& record : records)
        choices.push_back({record.value(value), record[text]});
    return choices;
}

Choices withEmpty(Choices choices)
{
    choices.insert(choices.begin(), Choice());
    return choices;
}

int indexOfChoice(const Choices& choices, const Value& value)
{
    // Where several choices match, the first one wins, so an empty value finds the choice that
    // withEmpty() put in front.
    const auto found = std::ranges::find_if(choices, [&](const Choice& choice) {
        return choice.value == value || (choice.value.isEmpty() && value.isEmpty());
    });
    return found == choices.end() ? -1 : int(found - choices.begin());
}

} // namespace zepo
