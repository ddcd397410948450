/*
 * Starts an e-mail or opens the web page of a partner from the commands that a form offers. Each
 * path checks the address in the record first: a usable one goes to shellexecute(), otherwise
 * complain() shows a message on the form.
 */
#include "programy/framework/partner_contact.h"

#include "platform/mail.h"
#include "programy/framework/pform.h"
#include "programy/framework/shell_open.h"
#include "programy/framework/workspace.h"
#include "schema/fields.h"

#include <QGuiApplication>

namespace zepo {
namespace {

void complain(const Pform& form, const Record& partner, const QString& text, const QString& expanded)
{
    Message message = inputError(text, expanded);
    // The partner's name stands in the title, so the user sees whose record lacks the address.
    message.caption = partner[f::firma_nazev].trimmed();
    form.messagebox(message);
}

void napsatemail(const Pform& form, const Record& partner)
{
    // With Ctrl held the command opens the "mejlovani" form and does not look at the partner's
    // address.
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
        form.workspace().open("mejlovani");
    else
        writeToPartner(form, partner);
}

} // namespace

void writeToPartner(const Pform& form, const Record& partner)
{
    const QString address = partner[f::e_mail];
    if (address.trimmed().isEmpty())
        complain(form, partner, "Není vyplněna e-mailová adresa.",
                 "Není zadána adresa, nelze vyvolat e-mailového klienta.");
    else if (const QString link = mailtoLink(address); link.isEmpty())
        complain(
            form, partner, invalidAddress + '.',
            "V poli e-mail není platná adresa, nelze vyvolat e-mailového klienta. Zadejte adresu ve tvaru "
            "jmeno@firma.cz, více adres oddělte čárkou nebo středníkem.");
    else
        shellexecute(QUrl(link));
}

void visitPartner(const Pform& form, const Record& partner)
{
    if (partner[f::web].trimmed().isEmpty())
        complain(form, partner, "Není vyplněna URL adresa.", "Není zadána webová adresa, nelze ji vyvolat.");
    else
        shellexecute(webAddress(partner[f::web]));
}

void offerPartnerContact(Pform& form, const std::function<Record()>& partner, const Condition& shown)
{
    // The function is copied into both commands and called only when one runs, so they act on the
    // partner shown at that moment. The form is held by reference and must outlive them.
    form.offer(Command::napsatemail, [&form, partner] { napsatemail(form, partner()); }).when(shown);
    form.offer(Command::domovskastranka, [&form, partner] { visitPartner(form, partner()); }).when(shown);
}

} // namespace zepo
