#pragma once

#include "tests/support/user.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace zepo {

/// Answers the file or folder dialog that is on screen, and returns the name that it proposed.
inline QString choosePath(User& user, const QString& path)
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
        ADD_FAILURE() << "No file dialog is open";
        return {};
    }
    QWidget* window = dialog->parentWidget();
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    const QString proposed = name->text();
    user.run([&] {
        name->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    user.run([&] { window->activateWindow(); });
    return proposed;
}

} // namespace zepo
