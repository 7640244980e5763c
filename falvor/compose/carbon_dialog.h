#pragma once

// The CARBON dialog ("Carbon Copy"): who receives a copy of the message.
// Names come from the to-pick list, from a text file or are typed in; the
// list on the right starts with the message's addressee.

#include <QDialog>

#include <cstddef>
#include <string>
#include <vector>

namespace falvor {

inline constexpr std::size_t carbonNameLimit = 25; // of a recipient's name, as a header takes it
inline constexpr int typedNameLimit = 24;

class CarbonDialog : public QDialog {
    Q_OBJECT

public:
    enum Control : int {
        RecipientsId = 102,
        AvailableId = 103,
        AddId = 104,
        RemoveId = 105,
        NameId = 106,
        RemoveAllId = 107,
        ImportId = 108,
    };

    CarbonDialog(const std::string& programDirectory, const std::string& to, QWidget* parent = nullptr);

    // The recipients in list order (CP437).
    std::vector<std::string> recipients() const;

    // Refused, with the reason shown, while nobody is listed.
    void accept() override;

private:
    void add();
    void remove();
    void removeAll();
    void import();

    std::string programDirectory_;
};

} // namespace falvor
