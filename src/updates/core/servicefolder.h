#pragma once

#include <QString>
#include <optional>

// The folder from which the publisher's update service answers:
//
//   FOLDER/offers.txt       the reply to the update request: one line per package on offer
//                           (UTF-8, the fields of updatereply.h), in the order offered
//   FOLDER/packages/NAME    the package files; a reply line names one by the path
//                           /applications/Ruvo/packages/NAME
//
// A library home keeps its service folder in HOME/service; any other folder is taken as it is.
class ServiceFolder
{
public:
    explicit ServiceFolder(const QString &root);
    // A library home's service folder, or the folder itself.
    static ServiceFolder forPath(const QString &homeOrFolder);

    QString root() const { return m_root; }
    QString offersFile() const;
    QString packagesFolder() const;

    // Whether a name may be a package file's name: letters, digits, ".", "-" and "_", not
    // starting with "." and at most 200 characters.
    static bool isPackageName(const QString &name);
    // The path by which the service serves a package ("/applications/Ruvo/packages/NAME").
    static QString packageUrlPath(const QString &name);
    // The file that a request path names, when it names a package of this folder that exists.
    std::optional<QString> packageFileFor(const QString &urlPath) const;
    // Where a package of this name is kept.
    QString packageFile(const QString &name) const;

    // Puts a reply line on offer: it replaces the lines with the same update number (second
    // field) or the same path (the text after the last ";"), the others keep their order. The
    // file is replaced whole, so the service never answers with half of it. Throws RuvoError.
    void offer(const QString &line) const;

private:
    QString m_root;
};
