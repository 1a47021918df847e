#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// What a publication is. The library keeps it as a number in the `kind` column of `books`, and
// packages and the update service carry the same number; storedNumber() and
// publicationKindFromStored() are the only ways between the two.
enum class PublicationKind { Book = 1, Booklet = 2, Periodical = 3, Brochure = 4 };

// In stored order: the browser's four lists follow it.
constexpr std::array<PublicationKind, 4> allPublicationKinds{
    PublicationKind::Book, PublicationKind::Booklet, PublicationKind::Periodical,
    PublicationKind::Brochure};

// The kind a stored number stands for; nothing for a number that names no kind.
constexpr std::optional<PublicationKind> publicationKindFromStored(qint64 stored)
{
    if (stored < 1 || stored > 4)
        return std::nullopt;
    return PublicationKind(stored);
}

constexpr int storedNumber(PublicationKind kind)
{
    return int(kind);
}

// The kind's place in allPublicationKinds, 0 to 3.
constexpr int kindIndex(PublicationKind kind)
{
    return storedNumber(kind) - 1;
}

// The kind's Persian name: «کتاب», «کتابچه», «نشریه», «بروشور».
QString publicationKindName(PublicationKind kind);
