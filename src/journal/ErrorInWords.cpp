/*
 * Maps the errno values a disk write is likely to meet to short phrases that fit after a colon in
 * a message, leaving the rest to strerror.
 */
#include "ErrorInWords.h"

#include <cerrno>
#include <cstring>

namespace journal {

std::string ErrorInWords(int error) {
    switch (error) {
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EIO:
            return "the disk reported an error";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "permission was refused";
        case EFBIG:
            return "the file would be too large";
        default:
            return std::strerror(error);
    }
}

}  // namespace journal
