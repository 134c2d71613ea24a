#pragma once
// Asks for the value (palette units) of a new palette handle; a value that
// already has a handle, or a range without room for one, disables OK.

#include <QDialog>
#include <set>

class Ui_AddHandleDialog;

class AddHandleDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddHandleDialog(QWidget* parent = nullptr);
    ~AddHandleDialog() override;

    // Offers lowest..highest, starting at the proposal; `taken` are the
    // values of the existing handles. With lowest > highest there is no room:
    // OK stays disabled with a message.
    void offer(int proposal, int lowest, int highest, std::set<int> taken);
    int value() const;
    bool hasRoom() const { return room; }

    Ui_AddHandleDialog* ui;
    std::set<int> existingValues;

public slots:
    void updateErrorMessage(int value);

private:
    bool room = true;
};
