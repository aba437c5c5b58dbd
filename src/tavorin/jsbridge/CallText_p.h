#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include <memory>

namespace tavorin::jsbridge {

/// The text of a page's call, read without building its values: its members are places in the text, and a member
/// becomes a variant only when a handler asks for it. Only the JSON that pages write is read so: an object with no
/// comments, no U+0000, no half of a surrogate pair and no number out of range. jsoncpp reads all else, since it
/// takes more than JSON and some of it in its own way, and what it gives the handlers must stay what they get.
class TAVORIN_AUTOTEST_EXPORT CallText
{
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    /// A member at the top level of the call.
    struct Member
    {
        int nameBegin = 0;
        int nameEnd = 0;
        int valueBegin = 0;
        Kind kind = Kind::Null;
        bool isNameEscaped = false;
    };

    /// Null unless `text` is a JSON object of the form above.
    [[nodiscard]] static std::shared_ptr<const CallText> read(const QString &text);

    /// The last member of that name, as jsoncpp keeps the last one; null without one.
    [[nodiscard]] const Member *find(QStringView name) const;
    [[nodiscard]] QString name(const Member &member) const;
    /// The member's value as JsonHelper converts jsoncpp's values: whole numbers become qlonglong, or qulonglong
    /// above its range, and null an empty string.
    [[nodiscard]] QVariant value(const Member &member) const;
    /// In the order of the text.
    [[nodiscard]] const auto &members() const { return m_members; }
    [[nodiscard]] const QString &text() const { return m_text; }

private:
    /// Calls have a method, a callback and params, and older pages put a few arguments beside them.
    static constexpr int kUsualMembers = 8;

    QString m_text;
    QVarLengthArray<Member, kUsualMembers> m_members;
};

} // namespace tavorin::jsbridge
