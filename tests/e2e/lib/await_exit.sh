# shellcheck shell=bash
# Sourced by the end-to-end scripts that start the game themselves.

# Waits up to 10 s for the process (a child of this shell) to end. EXIT_STATUS is then its exit
# status, or empty when it is still running.
await_exit() { # pid
    EXIT_STATUS=""
    for _ in $(seq 100); do
        if ! kill -0 "$1" 2>/dev/null; then
            EXIT_STATUS=0
            wait "$1" || EXIT_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
}
