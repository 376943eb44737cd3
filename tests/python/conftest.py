"""Lets the tests import tools.py beside them, and gives each test a scratch directory that is
removed afterwards, which also holds what Dask keeps on disk."""

import os
import pathlib
import sys
import tempfile

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).parent))


@pytest.fixture(scope="session", autouse=True)
def session_scratch():
    with tempfile.TemporaryDirectory(prefix="tessarin-python-test-") as path:
        # The workers' spill and lock files, for the clusters here and in the runs below.
        os.environ["DASK_TEMPORARY_DIRECTORY"] = path
        try:
            import dask
        except ImportError:
            yield pathlib.Path(path)
            return
        with dask.config.set({"temporary-directory": path}):
            yield pathlib.Path(path)


@pytest.fixture
def scratch():
    with tempfile.TemporaryDirectory(prefix="tessarin-python-test-") as path:
        yield pathlib.Path(path)
