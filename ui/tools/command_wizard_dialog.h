#pragma once
// Czhilingshengchengqi: the relay-board command wizard (dialog 131, captioned by the edition). A modal
// dialog, built anew each time, that composes the 8-byte commands of the relay boards from the user's
// choices (core/link/wizard_frames.h), shows them as hexadecimal text, can send that text, and shows
// the board's answer below it (core/link/wizard_reply.h). Its rows keep their places whatever the
// operation: a control the operation does not use is hidden but keeps its space.
#include <QTimer>
#include <QByteArray>
#include <QDialog>
#include <optional>

#include "core/link/wizard_frames.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lumio {

class Prompter;
class ToolLink;

// The wizard's controls by their resource ids.
enum class WizardControl {
    ParameterLabel = 1013,
    ReplyLabel = 1014,
    AddressLabel = 1020,
    ChannelLabel = 1021,
    AddressList = 1022,
    OperationList = 1023,
    ChannelList = 1024,
    Parameter = 1025,
    ReplyList = 1026,
    Output = 1027,
    ComposeButton = 1028,
    HelpButton = 1029,
    SendButton = 1030,
};

class Czhilingshengchengqi : public QDialog {
    Q_OBJECT
public:
    Czhilingshengchengqi(ToolLink& link, Prompter& prompter, QWidget* parent = nullptr);

    QWidget* control(WizardControl id) const;
    // The control with resource id `id`, null for none.
    QWidget* control(int id) const { return control(static_cast<WizardControl>(id)); }
    // The label of the operation list (it has no id of its own).
    QLabel* operationLabel() const { return operationLabel_; }
    QString outputText() const;
    // The line below the command: the board's answer, or what the wizard waits for.
    QLabel* replyText() const { return replyText_; }

public slots:
    void operationChanged();
    void showHelp();
    void compose();
    void send();
    // The board's answer to the last send.
    void receiveReply(const QByteArray& frame);
    // Runs while the wizard waits for an answer; when it fires, the reply line says none came.
    QTimer& replyDeadline() { return replyDeadline_; }

private:
    std::optional<WizardOperation> selectedOperation() const;
    WizardChoice choice() const;
    void buildControls();
    void layOut();

    ToolLink& link_;
    Prompter& prompter_;
    QLabel* addressLabel_ = nullptr;
    QComboBox* address_ = nullptr;
    QLabel* operationLabel_ = nullptr;
    QComboBox* operation_ = nullptr;
    QLabel* channelLabel_ = nullptr;
    QComboBox* channel_ = nullptr;
    QLabel* parameterLabel_ = nullptr;
    QLineEdit* parameter_ = nullptr;
    QLabel* replyLabel_ = nullptr;
    QComboBox* reply_ = nullptr;
    QPlainTextEdit* output_ = nullptr;
    QLabel* replyText_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* composeButton_ = nullptr;
    QPushButton* sendButton_ = nullptr;
    QTimer replyDeadline_;
};

}  // namespace lumio
