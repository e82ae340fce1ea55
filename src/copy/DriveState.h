#pragma once
// The states a drive goes through, shared by the worker, the drive panel and the drive
// list, and the warnings a drive can carry. A set of states doubles as a job's commands.
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace talvo {

enum TDriveState : uint8_t {
    dsUnknown,
    dsStarting,
    dsTesting,
    dsWaiting,
    dsFormatting,
    dsEmptying,
    dsDeletingDirs,
    dsCopying,
    dsVerifying,
    dsCancelling,
    dsEmpty,
    dsNotConnected,
    dsFailed,
    dsOverSize,
    dsFileTooBig,
    dsDriveTooBig,
    dsDirOverlap,
    dsDifferent,
    dsWrongFormat,
    dsComplete,
    dsUnverified,
    dsRemoved,
    dsLost,
    dsShuttingDown,
};

enum TDriveWarning : uint8_t { dwOverSize, dwProjectMismatch };

// Bit n stands for the value n.
template <typename Enum, typename Bits> class EnumSet {
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<Enum> members) {
        for (Enum member : members)
            Include(member);
    }
    constexpr void Include(Enum member) { bits_ |= Bit(member); }
    constexpr void Exclude(Enum member) { bits_ &= ~Bit(member); }
    constexpr bool Contains(Enum member) const { return (bits_ & Bit(member)) != 0; }
    constexpr bool ContainsAny(const EnumSet& other) const { return (bits_ & other.bits_) != 0; }
    constexpr bool IsEmpty() const { return bits_ == 0; }
    constexpr Bits ToBits() const { return bits_; }
    constexpr bool operator==(const EnumSet&) const = default;

private:
    static constexpr Bits Bit(Enum member) { return Bits(Bits(1) << unsigned(member)); }
    Bits bits_ = 0;
};

using TDriveStates = EnumSet<TDriveState, uint32_t>;
using TDriveWarnings = EnumSet<TDriveWarning, uint8_t>;

// "dsComplete": for logs and tests.
QString DriveStateName(TDriveState state);

} // namespace talvo
