#pragma once
// The question before a picture replaces an existing file: Yes, Yes to All,
// No or Cancel (also Escape and closing the box).

#include <QMessageBox>
#include <QString>

class Confirm_File_Replace : public QMessageBox {
    Q_OBJECT
public:
    explicit Confirm_File_Replace(const QString& path, QWidget* parent = nullptr);
};
