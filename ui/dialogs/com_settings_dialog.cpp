/*
 * Edits the link settings: serial port and rate, or IP address and TCP port, and the two auto-open
 * flags. fill() copies settings_ into the widgets once; editedSettings() reads them back over a
 * copy of settings_, changing only what the user touched, and accept() turns the difference into
 * SettingsWrite entries for the store. updateEnabling greys out the side that is not chosen and
 * keeps 确定 off while a network link has no usable port. 搜索… opens one window-modal
 * BoardSearchDialog built from searchPlan(), and useFoundBoard writes a board it hands back into
 * the fields.
 */
#include "ui/dialogs/com_settings_dialog.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/settings/baud_codes.h"
#include "core/settings/serial_ports.h"
#include "core/text/gbk.h"
#include "ui/app/drop_down.h"
#include "ui/app/prompter.h"
#include "ui/app/settings_store.h"
#include "link/qt_text.h"
#include "ui/dialogs/board_search_dialog.h"

namespace lumio {
namespace {


// The left indent of each pair of fields under its radio button.
constexpr int kIndent = 22;
// The highest port a connection can use; portFieldValid checks against 1 to this.
constexpr quint32 kHighestTcpPort = 65535;

// The serial-device list: asks the system again each time it opens, so an adapter plugged in while the
// dialog is open can be chosen; the text shown (perhaps a typed path) is kept.
class DevicePortList : public QComboBox {
public:
    DevicePortList(std::function<QStringList()> entries, QWidget* parent)
        : QComboBox(parent), entries_(std::move(entries)) {}

    // The list is built again at each opening: a typed path such as a pseudo-terminal that is not
    // among the devices is put back at the end, so findText finds it and it stays shown.
    void showPopup() override {
        const QString text = currentText();
        clear();
        QStringList entries = entries_();
        if (!text.isEmpty() && !entries.contains(text)) entries.push_back(text);
        addItems(entries);
        // An empty text finds nothing, so no item is selected.
        setCurrentIndex(findText(text));
        QComboBox::showPopup();
    }

private:
    std::function<QStringList()> entries_;
};

QStringList entriesOf(const std::vector<std::string>& names) {
    QStringList entries;
    for (const std::string& name : names) entries.push_back(fromGbk(name));
    return entries;
}

}  // namespace

CCom_Dlg::CCom_Dlg(const LinkSettings& current, const SettingsStore& store, QWidget* parent, PortNaming naming,
                   DeviceLister listDevices)
    : QDialog(parent), settings_(current), store_(store), naming_(naming), listDevices_(listDevices),
      searchIdentification_(kDefaultPreambleIdentification) {
    setWindowTitle(QStringLiteral("通讯设置"));
    serialRadio_ = new QRadioButton(QStringLiteral("串口连接"), this);
    networkRadio_ = new QRadioButton(QStringLiteral("局域网连接"), this);
    portLabel_ = new QLabel(QStringLiteral("串口号："), this);
    if (naming_ == PortNaming::Numbered) {
        portList_ = new QComboBox(this);
        limitDropDownRows(*portList_);
    } else {
        // Device paths: the devices present, or a path typed in (a pseudo-terminal is not listed).
        portList_ = new DevicePortList(
            [this, listDevices] {
                // Asks with the settings as edited, not as they were read, and calls the lister
                // again each time.
                return entriesOf(serialPortChoices(editedSettings(), naming_, listDevices ? listDevices() : std::vector<std::string>{}));
            },
            this);
        portList_->setEditable(true);
        // A typed path stays edit text and is never added as an item.
        portList_->setInsertPolicy(QComboBox::NoInsert);
    }
    // The first list comes from the settings as read.
    portList_->addItems(entriesOf(serialPortChoices(current, naming_, listDevices ? listDevices() : std::vector<std::string>{})));
    baudLabel_ = new QLabel(QStringLiteral("波特率："), this);
    baudList_ = new QComboBox(this);
    // Item index i is baud code i, so the index and the code can be swapped directly.
    for (const std::uint32_t baud : kBaudRates) baudList_->addItem(QString::number(baud));
    ipLabel_ = new QLabel(QStringLiteral("IP地址："), this);
    ipEdit_ = new QLineEdit(this);
    tcpPortLabel_ = new QLabel(QStringLiteral("端口："), this);
    tcpPortEdit_ = new QLineEdit(this);
    // Allows up to five digits, so 99999 gets past the validator; portFieldValid rejects it.
    tcpPortEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this));
    tcpPortEdit_->setToolTip(QStringLiteral("1 - 65535"));
    autoOpenPortBox_ = new QCheckBox(QStringLiteral("自动打开串口"), this);
    autoOpenFileBox_ = new QCheckBox(QStringLiteral("自动打开文件"), this);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    searchButton_ = new QPushButton(QStringLiteral("搜索…"), this);
    // Not auto-default, so Enter confirms the dialog rather than starting a search.
    searchButton_->setAutoDefault(false);
    searchButton_->setObjectName(QStringLiteral("searchButton"));
    searchButton_->setToolTip(QStringLiteral("在串口上逐个波特率询问目标板（局域网连接时也询问填写的地址和端口），找到后填入"));

    serialRadio_->setObjectName(QStringLiteral("serialRadio"));
    networkRadio_->setObjectName(QStringLiteral("networkRadio"));
    portList_->setObjectName(QStringLiteral("portList"));
    baudList_->setObjectName(QStringLiteral("baudList"));
    ipEdit_->setObjectName(QStringLiteral("ipEdit"));
    tcpPortEdit_->setObjectName(QStringLiteral("tcpPortEdit"));
    autoOpenPortBox_->setObjectName(QStringLiteral("autoOpenPortBox"));
    autoOpenFileBox_->setObjectName(QStringLiteral("autoOpenFileBox"));
    buttons_->setObjectName(QStringLiteral("buttons"));

    buildLayout();
    fill();
    // The two radio buttons exclude each other, so the toggle of one is seen whichever of them is
    // clicked.
    connect(serialRadio_, &QRadioButton::toggled, this, &CCom_Dlg::updateEnabling);
    connect(tcpPortEdit_, &QLineEdit::textChanged, this, &CCom_Dlg::updateEnabling);
    connect(buttons_, &QDialogButtonBox::accepted, this, &CCom_Dlg::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &CCom_Dlg::reject);
    connect(searchButton_, &QPushButton::clicked, this, &CCom_Dlg::openSearch);
    updateEnabling();
}

void CCom_Dlg::buildLayout() {
    portLabel_->setBuddy(portList_);
    baudLabel_->setBuddy(baudList_);
    ipLabel_->setBuddy(ipEdit_);
    tcpPortLabel_->setBuddy(tcpPortEdit_);
    // Wide enough for a device path and a number, plus 40 pixels.
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("/dev/ttyUSB0 0000")) + 40;
    for (QWidget* field : {static_cast<QWidget*>(portList_), static_cast<QWidget*>(baudList_),
                           static_cast<QWidget*>(ipEdit_), static_cast<QWidget*>(tcpPortEdit_)})
        field->setMinimumWidth(fieldWidth);

    auto fieldsUnder = [](QLabel* firstLabel, QWidget* first, QLabel* secondLabel, QWidget* second) {
        auto* form = new QFormLayout;
        form->setContentsMargins(kIndent, 2, 0, 6);
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(firstLabel, first);
        form->addRow(secondLabel, second);
        return form;
    };
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    auto* flags = new QHBoxLayout;
    flags->addWidget(autoOpenPortBox_);
    flags->addSpacing(16);
    flags->addWidget(autoOpenFileBox_);
    flags->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(serialRadio_);
    layout->addLayout(fieldsUnder(portLabel_, portList_, baudLabel_, baudList_));
    layout->addWidget(networkRadio_);
    layout->addLayout(fieldsUnder(ipLabel_, ipEdit_, tcpPortLabel_, tcpPortEdit_));
    layout->addWidget(separator);
    layout->addLayout(flags);
    layout->addSpacing(6);
    // 搜索… on its own at the left, away from 确定 and 取消.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(searchButton_);
    bottom->addStretch();
    bottom->addWidget(buttons_);
    layout->addLayout(bottom);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CCom_Dlg::fill() {
    (settings_.isNetwork() ? networkRadio_ : serialRadio_)->setChecked(true);
    const QString port = fromGbk(serialPortName(settings_, naming_));
    // findText gives -1 for a name not among the items, and then nothing is selected.
    portList_->setCurrentIndex(portList_->findText(port));
    // A code past the table shows no selection, and keeps its value unless a rate is chosen.
    baudList_->setCurrentIndex(settings_.baudCode < kBaudRates.size() ? settings_.baudCode : -1);
    ipEdit_->setText(fromGbk(settings_.ipText));
    tcpPortEdit_->setText(QString::number(settings_.tcpPort));
    autoOpenPortBox_->setChecked(settings_.autoOpenPort);
    autoOpenFileBox_->setChecked(settings_.autoOpenFile);
}

void CCom_Dlg::updateEnabling() {
    const bool serial = serialRadio_->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(portLabel_), static_cast<QWidget*>(portList_),
                            static_cast<QWidget*>(baudLabel_), static_cast<QWidget*>(baudList_)})
        widget->setEnabled(serial);
    for (QWidget* widget : {static_cast<QWidget*>(ipLabel_), static_cast<QWidget*>(ipEdit_),
                            static_cast<QWidget*>(tcpPortLabel_), static_cast<QWidget*>(tcpPortEdit_)})
        widget->setEnabled(!serial);
    // A network link needs a port a connection can use; the serial link does not look at it.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(serial || portFieldValid());
}

bool CCom_Dlg::portFieldValid() const {
    bool number = false;
    // Empty or non-numeric text fails the conversion, so 确定 stays off for a network link.
    const quint32 port = tcpPortEdit_->text().toUInt(&number);
    return number && port >= 1 && port <= kHighestTcpPort;
}

LinkSettings CCom_Dlg::editedSettings() const {
    LinkSettings edited = settings_;
    // Any non-zero mode is the network link; an untouched choice keeps the value read.
    if (networkRadio_->isChecked() != settings_.isNetwork()) edited.mode = networkRadio_->isChecked() ? 1 : 0;
    // The port typed or chosen is trimmed and stored as GBK.
    edited = withSerialPortChosen(edited, gbkOf(portList_->currentText().trimmed()), naming_);
    // Index -1 keeps the code as read, as fill() promises for a code past the table.
    if (baudList_->currentIndex() >= 0) edited.baudCode = static_cast<std::uint8_t>(baudList_->currentIndex());
    // An unchanged address keeps the bytes as read rather than converting them again.
    if (ipEdit_->text() != fromGbk(settings_.ipText)) edited.ipText = gbkOf(ipEdit_->text());
    // A port out of range keeps the value as read.
    if (portFieldValid()) edited.tcpPort = tcpPortEdit_->text().toUInt();
    edited.autoOpenPort = autoOpenPortBox_->isChecked();
    edited.autoOpenFile = autoOpenFileBox_->isChecked();
    return edited;
}

ScanPlan CCom_Dlg::searchPlan() const {
    ScanPlan plan;
    if (naming_ == PortNaming::Numbered) {
        // COM1..COM255 are offered; only those present are asked.
        plan.serialPorts = presentSerialPorts();
    } else {
        // The devices present, as the port list offers them; never a name merely typed or remembered.
        for (const std::string& device : listDevices_ ? listDevices_() : std::vector<std::string>{})
            plan.serialPorts.push_back(fromGbk(device));
    }
    // The network: only the one endpoint of the fields, and only when the network link is chosen.
    if (networkRadio_->isChecked() && portFieldValid() && !ipEdit_->text().trimmed().isEmpty())
        plan.endpoints.push_back({ipEdit_->text().trimmed(), static_cast<std::uint16_t>(tcpPortEdit_->text().toUInt())});
    plan.preambleIdentification = searchIdentification_;
    return plan;
}

void CCom_Dlg::openSearch() {
    // Only one search at a time: a second click brings the open one to the front.
    if (search_ != nullptr) {
        search_->raise();
        search_->activateWindow();
        return;
    }
    search_ = new BoardSearchDialog(searchPlan(), this);
    // Deleted on close; the finished handler clears the pointer so the next click makes a new one.
    search_->setAttribute(Qt::WA_DeleteOnClose);
    search_->setLinkInUse(linkInUse_);
    connect(search_, &BoardSearchDialog::boardChosen, this, &CCom_Dlg::useFoundBoard);
    connect(search_, &QDialog::finished, this, [this] { search_ = nullptr; });
    // open() returns at once, so the search starts here with the window already shown.
    search_->open();
    search_->search();
}

void CCom_Dlg::useFoundBoard(const FoundBoard& board) {
    if (board.network) {
        networkRadio_->setChecked(true);
        ipEdit_->setText(board.port);
        tcpPortEdit_->setText(QString::number(board.tcpPort));
    } else {
        serialRadio_->setChecked(true);
        const int row = portList_->findText(board.port);
        if (row >= 0) {
            portList_->setCurrentIndex(row);
        } else if (portList_->isEditable()) {
            portList_->setEditText(board.port);
        }
        const auto rate = std::find(kBaudRates.begin(), kBaudRates.end(), board.rate);
        // A rate not in the table leaves the rate selection as it was.
        if (rate != kBaudRates.end()) baudList_->setCurrentIndex(static_cast<int>(rate - kBaudRates.begin()));
    }
    foundAddress_ = board.address;
    updateEnabling();
}

void CCom_Dlg::accept() {
    // The same check as the 确定 button, because accept can also be reached without clicking it.
    if (networkRadio_->isChecked() && !portFieldValid()) return;
    const LinkSettings edited = editedSettings();
    // An empty list means nothing changed: nothing is written and changed_ stays false.
    const std::vector<SettingsWrite> writes = settingsWritesOnConfirm(settings_, edited, naming_);
    if (!writes.empty()) {
        settings_ = edited;
        changed_ = true;
        // The settings hold for this run even when the file could not take them; the user is told.
        QString failure;
        if (!store_.write(writes, &failure)) {
            // Without a prompter set, the error is shown by a prompter on this dialog.
            WidgetPrompter fallback(this);
            (prompter_ ? *prompter_ : static_cast<Prompter&>(fallback)).inform(failure, QString::fromUtf8("错误"));
        }
    }
    // The dialog closes accepted even when the write failed.
    QDialog::accept();
}

}  // namespace lumio
