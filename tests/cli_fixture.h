#pragma once

// The companion program run as a user runs it: a process with a data folder of its own.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace vl::test {

struct CliRun
{
    int exitCode = -1; // -1: killed by a signal, or still running after a minute
    QByteArray out, err;
};

class CliHome
{
public:
    CliHome()
    {
        QDir(m_folder.path()).mkpath("runtime");
        QFile::setPermissions(m_folder.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("XDG_DATA_HOME", m_folder.filePath("data"));
        m_env.insert("XDG_RUNTIME_DIR", m_folder.filePath("runtime"));
    }

    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    QString storePath() const { return m_folder.filePath("data/VL/draws.vla"); }
    QProcessEnvironment &environment() { return m_env; }

    // How a run's standard streams are connected, and what more it is given.
    struct Options
    {
        QString standardInput, standardOutput; // files; empty: pipes
        std::function<void()> childSetUp;      // runs in the child before exec
    };

    CliRun run(const QStringList &arguments, const Options &options = {}) const
    {
        return run(QStringLiteral(VL_CLI), arguments, options);
    }

    // Another program of the project, run the same way.
    CliRun run(const QString &program, const QStringList &arguments, const Options &options = {}) const
    {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.setWorkingDirectory(m_folder.path());
        if (!options.standardInput.isEmpty())
            process.setStandardInputFile(options.standardInput);
        if (!options.standardOutput.isEmpty())
            process.setStandardOutputFile(options.standardOutput);
        if (options.childSetUp)
            process.setChildProcessModifier(options.childSetUp);
        process.start(program, arguments);
        CliRun result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

private:
    QTemporaryDir m_folder;
    QProcessEnvironment m_env;
};

} // namespace vl::test
