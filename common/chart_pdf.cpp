#include "common/chart_pdf.h"

#include "common/helper_program.h"
#include "common/pdf_writer.h"
#include "common/run_program.h"

namespace books {

ChartPdf chart_to_pdf(const Chart& chart) {
    ChartPdf result;
    const std::string writer = find_helper_program(pdf_writer_name);
    if (writer.empty()) {
        result.problem = std::string(pdf_writer_name) + ", the program that draws PDF files, is not installed";
        return result;
    }
    ProgramRun run = run_program({writer, "--chart"}, chart_description(chart), pdf_writer_name, ErrorOutput::apart);
    if (!run.problem.empty()) result.problem = run.problem;
    else if (!run.output.starts_with("%PDF-")) result.problem = std::string(pdf_writer_name) + " wrote no PDF file";
    else result.bytes = std::move(run.output);
    return result;
}

}  // namespace books
