#pragma once
// Names the customer of the order in hand: search the backend's customers,
// save a new one there, or go back to the walk-in guest. The result list
// builds only the rows in view. A save whose outcome is unknown keeps its
// request until the dialog closes: the new customer's fields stay as they
// went, and Save sends that request again under the same key, while the
// search stays open to look for the customer on the backend.
//
//   PosCustomerModal::show(this, pos);   // callers need not wait

#include "platform/write_intent.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "widgets/overlay_dialog.h"

#include <qcoro/qcorotask.h>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace dinevo {

class CardHeights;
class PosStore;
class SpinnerRing;
class VirtualCardGrid;

class PosCustomerModal : public OverlayDialog {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget *context, PosStore &pos);
    PosCustomerModal(QWidget *context, PosStore &pos);
    ~PosCustomerModal() override;

    QLineEdit *searchField() const { return _searchController; }
    QLineEdit *nameField() const { return _nameController; }
    QLineEdit *phoneField() const { return _phoneController; }
    QLineEdit *emailField() const { return _emailController; }
    QPlainTextEdit *addressField() const { return _addressController; }
    QComboBox *phoneCodeBox() const { return _phoneCode; }
    QPushButton *saveButton() const { return _save; }
    QPushButton *resetButton() const { return _reset; }
    QWidget *resultList() const { return _results; }
    VirtualCardGrid *resultGrid() const { return _resultGrid; }
    QList<PosCustomer> searchResults() const { return _searchResults; }
    QString selectedPhoneCode() const { return _selectedPhoneCode; }
    bool isSearching() const { return _isSearching; }
    bool isSaving() const { return _isSaving; }
    // The search delay after the last keystroke (500 ms; tests shorten it).
    static int &debounceMs();

    void _onSearchChanged(const QString &text);
    QCoro::Task<void> _saveCustomer();
    void pick(const PosCustomer &customer);
    void resetToWalkIn();

private:
    void _buildSearch(QWidget *content, QVBoxLayout *layout);
    void _buildNewCustomerFields(QWidget *content, QVBoxLayout *layout);
    void _buildFoot(QWidget *content, QVBoxLayout *layout);
    QCoro::Task<void> _search(QString text);
    void _renderResults();
    void _renderPhoneCodes();
    void _renderSaving();
    void _fitScroll();
    QWidget *_buildResultRow(QWidget *parent);
    int _rowHeight(const PosCustomer &customer);

    PosStore &_pos;
    QLineEdit *_searchController = nullptr;
    QLineEdit *_nameController = nullptr;
    QLineEdit *_phoneController = nullptr;
    QLineEdit *_emailController = nullptr;
    QPlainTextEdit *_addressController = nullptr;
    QComboBox *_phoneCode = nullptr;
    QString _selectedPhoneCode = QStringLiteral("+91");
    QList<PosCustomer> _searchResults;
    bool _isSearching = false;
    bool _isSaving = false;
    const WriteIntent _saveIntent;
    QTimer *_debounce = nullptr;
    QString _pendingText;
    quint64 _searchGeneration = 0;
    QWidget *_results = nullptr;
    VirtualCardGrid *_resultGrid = nullptr;
    std::unique_ptr<CardHeights> _rowHeights;
    QWidget *_searchIcon = nullptr;
    SpinnerRing *_searchSpinner = nullptr;
    QPushButton *_save = nullptr;
    SpinnerRing *_saveSpinner = nullptr;
    QPushButton *_reset = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_content = nullptr;
};

} // namespace dinevo
