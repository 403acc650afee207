#pragma once

// Why a file was not copied or moved, or why the source of a moved file stayed where it was;
// None when nothing went wrong.
struct FileFault {
    enum Cause {
        None,
        // The system refused a step: error holds its error number.
        SystemError,
        // The source is a folder, a pipe or a device.
        NotARegularFile,
        // Another file took the source's name while it was copied.
        SourceReplaced,
        // The source was written, cut or touched while it was copied.
        SourceChanged,
    };
    Cause cause = None;
    int error = 0;

    static FileFault System(int error) { return {SystemError, error}; }
    bool failed() const { return cause != None; }
    bool operator==(const FileFault&) const = default;
};
