#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Working directories in which writing really fails, for the reasons a school
// lab meets: a read-only folder, a full disk, a folder where the file should
// be. Each can be set (the fault begins) and lifted (the fault is gone), and
// says why, if it cannot be made on this machine.
class WriteFault
{
public:
    virtual ~WriteFault() = default;
    // The working directory; files of the test go here.
    virtual QString directory() const = 0;
    // Why the fault cannot be made here (empty when it can).
    virtual QString unavailable() const { return m_unavailable; }
    // Begins the fault for a file named `name` in the directory.
    virtual void set(const QString &name) = 0;
    virtual void lift() = 0;
    // The cause the student must be told, in Bulgarian.
    virtual QString reason() const = 0;
    // Whether a file of that name can exist while the fault is on.
    virtual bool keepsEarlierFile() const { return true; }

protected:
    QString m_unavailable;
};

namespace writefaults {

inline bool runQuietly(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Whether a new file can be created in `dir` by whoever this thread is now.
inline bool canCreateIn(const QString &dir)
{
    const QByteArray probe = QFile::encodeName(dir + QStringLiteral("/.probe"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

} // namespace writefaults

// A working directory whose files belong to an unprivileged user, and who
// acts as that user while a fault is on. Root ignores permissions, so when the
// test runs as root the whole process takes the real and effective identity of
// "nobody" (setresuid), keeping root only as its saved identity to come back
// to: the kernel then checks every access, access() included, as it does for
// that user. Without root the process is unprivileged already.
class AsUnprivilegedUser : public WriteFault
{
public:
    AsUnprivilegedUser()
    {
        // Reachable by anyone, so that the unprivileged user can find the directory.
        ::chmod(QFile::encodeName(m_base.path()).constData(), 0755);
        QDir(m_base.path()).mkdir(QStringLiteral("work"));
        if (::geteuid() != 0)
            return;
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody) {
            m_unavailable = QStringLiteral("the test runs as root and there is no user \"nobody\" to act as");
            return;
        }
        m_uid = nobody->pw_uid;
        m_gid = nobody->pw_gid;
    }
    ~AsUnprivilegedUser() override
    {
        becomeRoot();
        ::chmod(QFile::encodeName(directory()).constData(), 0755);
    }
    QString directory() const override { return m_base.filePath(QStringLiteral("work")); }

protected:
    // The folder and its files become the user's, as a student's own folder
    // would be, and the process becomes that user.
    void becomeUser()
    {
        if (!m_uid || m_actingAsUser)
            return;
        for (const QString &entry : QDir(directory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            chownToUser(directory() + QLatin1Char('/') + entry);
        chownToUser(directory());
        if (::setresgid(*m_gid, *m_gid, 0) != 0 || ::setresuid(*m_uid, *m_uid, 0) != 0) {
            becomeRoot();
            m_unavailable = QStringLiteral("the test runs as root but cannot act as the user \"nobody\" (setresuid refused)");
            return;
        }
        m_actingAsUser = true;
    }
    void chmodInDirectory(const QString &name, mode_t mode) const
    {
        ::chmod(QFile::encodeName(directory() + QLatin1Char('/') + name).constData(), mode);
    }

private:
    void chownToUser(const QString &path) const
    {
        [[maybe_unused]] const int ignored = ::chown(QFile::encodeName(path).constData(), *m_uid, *m_gid);
    }
    void becomeRoot()
    {
        if (!m_uid)
            return;
        // Allowed while root is the saved identity.
        [[maybe_unused]] const int u = ::setresuid(0, 0, 0);
        [[maybe_unused]] const int g = ::setresgid(0, 0, 0);
        m_actingAsUser = false;
    }

    QTemporaryDir m_base;
    std::optional<uid_t> m_uid;
    std::optional<gid_t> m_gid;
    bool m_actingAsUser = false;
};

// The working directory loses its write permission. The user's earlier file
// there is still writable by itself, but no file can be made beside it.
class ReadOnlyDirectory final : public AsUnprivilegedUser
{
public:
    void set(const QString &) override
    {
        becomeUser();
        chmodInDirectory(QStringLiteral("."), 0555);
        if (m_unavailable.isEmpty() && writefaults::canCreateIn(directory()))
            m_unavailable = QStringLiteral("a read-only directory could still be written to here");
    }
    // The folder becomes writable again; the process stays the unprivileged
    // user, so the later save is made by the same user.
    void lift() override { chmodInDirectory(QStringLiteral("."), 0755); }
    QString reason() const override { return QStringLiteral("няма разрешение за достъп"); }
};

// The earlier file is marked read-only (as a file copied from a CD is); the
// folder stays writable.
class ReadOnlyFile final : public AsUnprivilegedUser
{
public:
    void set(const QString &name) override
    {
        m_name = name;
        becomeUser();
        chmodInDirectory(name, 0444);
    }
    void lift() override { chmodInDirectory(m_name, 0644); }
    QString reason() const override { return QStringLiteral("файлът е само за четене"); }

private:
    QString m_name;
};

// A file the user may not read (its permissions say so), in the user's folder.
class UnreadableFile final : public AsUnprivilegedUser
{
public:
    void set(const QString &name) override
    {
        m_name = name;
        becomeUser();
        chmodInDirectory(name, 0);
        QFile file(directory() + QLatin1Char('/') + name);
        if (m_unavailable.isEmpty() && file.open(QIODevice::ReadOnly))
            m_unavailable = QStringLiteral("a file without read permission could still be read here");
    }
    void lift() override { chmodInDirectory(m_name, 0644); }
    QString reason() const override { return QStringLiteral("няма разрешение за достъп"); }

private:
    QString m_name;
};

// The working directory is a small file system of its own that a filler file
// makes full. The player writes nothing to a RAM disk, so the file system is a
// loop-mounted ext4 image, which the real drive-type query sees as a fixed
// disk; where loop devices are not allowed it is a small tmpfs, and the test
// must then report a fixed disk through the drive-type seam. Mounting needs
// root; without it the fault is unavailable.
class FullDisk final : public WriteFault
{
public:
    FullDisk()
    {
        m_mount = m_base.filePath(QStringLiteral("disk"));
        QDir(m_base.path()).mkdir(QStringLiteral("disk"));
        if (::geteuid() != 0) {
            m_unavailable = QStringLiteral("mounting a small file system to fill needs root");
            return;
        }
        const QString image = m_base.filePath(QStringLiteral("disk.img"));
        // 1 MiB, no journal and no blocks kept for root, so the filler takes every block.
        if (writefaults::runQuietly(QStringLiteral("mkfs.ext4"),
                                    {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-m"),
                                     QStringLiteral("0"), QStringLiteral("-O"), QStringLiteral("^has_journal"),
                                     image, QStringLiteral("1M")})
            && writefaults::runQuietly(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, m_mount})) {
            m_kind = Kind::Ext4;
        } else if (writefaults::runQuietly(QStringLiteral("mount"),
                                           {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                            QStringLiteral("size=256k"), QStringLiteral("tmpfs"), m_mount})) {
            m_kind = Kind::Tmpfs;
        } else {
            m_unavailable = QStringLiteral("neither a loop-mounted ext4 image nor a tmpfs could be mounted here");
        }
    }
    ~FullDisk() override
    {
        if (m_kind == Kind::None)
            return;
        // The mount is busy while it is the current directory.
        if (QDir::currentPath().startsWith(m_mount))
            QDir::setCurrent(m_base.path());
        if (!writefaults::runQuietly(QStringLiteral("umount"), {m_mount}))
            writefaults::runQuietly(QStringLiteral("umount"), {QStringLiteral("-l"), m_mount});
    }
    QString directory() const override { return m_mount; }
    // True for the ext4 image: the real drive-type query may be used.
    bool isRealDisk() const { return m_kind == Kind::Ext4; }
    void set(const QString &) override
    {
        syncDisk();
        const QByteArray filler = QFile::encodeName(m_mount + QStringLiteral("/filler"));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            m_unavailable = QStringLiteral("the filler file could not be created");
            return;
        }
        const QByteArray block(4096, 'f');
        // Large writes first, then single bytes, until not even one more fits.
        for (qsizetype size : {block.size(), qsizetype(1)})
            while (::write(fd, block.constData(), size_t(size)) > 0) {
            }
        const bool full = errno == ENOSPC;
        ::fsync(fd);
        ::close(fd);
        // Not one more byte may fit, in a new file either.
        const QByteArray probe = QFile::encodeName(m_mount + QStringLiteral("/probe"));
        const int p = ::open(probe.constData(), O_WRONLY | O_CREAT, 0644);
        const bool wrote = p >= 0 && ::write(p, "x", 1) == 1 && ::fsync(p) == 0;
        if (p >= 0)
            ::close(p);
        ::unlink(probe.constData());
        if (!full || wrote)
            m_unavailable = QStringLiteral("the small file system could not be filled");
    }
    void lift() override
    {
        ::unlink(QFile::encodeName(m_mount + QStringLiteral("/filler")).constData());
        syncDisk();
    }
    QString reason() const override { return QStringLiteral("на диска няма свободно място"); }

private:
    // Writes out what is pending on this file system only.
    void syncDisk() const
    {
        const int fd = ::open(QFile::encodeName(m_mount).constData(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
    }

    enum class Kind { None, Ext4, Tmpfs };
    QTemporaryDir m_base;
    QString m_mount;
    Kind m_kind = Kind::None;
};

// A folder has the file's name.
class FolderInTheWay final : public WriteFault
{
public:
    QString directory() const override { return m_dir.path(); }
    void set(const QString &name) override
    {
        m_name = name;
        QDir(directory()).remove(name);
        QDir(directory()).mkdir(name);
    }
    void lift() override { QDir(directory()).rmdir(m_name); }
    QString reason() const override { return QStringLiteral("има папка с това име"); }
    bool keepsEarlierFile() const override { return false; }

private:
    QTemporaryDir m_dir;
    QString m_name;
};
